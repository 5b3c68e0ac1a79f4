/*
 * Opens and closes SDL together with one window, and asks SDL afresh for size, state and refresh
 * rate instead of caching them. The hints come before SDL_Init, since the video driver is picked
 * there. A failure to start SDL or to open the window goes through one exit that quits SDL and
 * throws; a bad icon is only logged.
 */
#include "engine/shell/window.h"

#include <SDL.h>
#include <fmt/core.h>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/render/filament/renderer.h"
#include "engine/render/texture_files.h"

// After the others, because X11 defines many plain words as macros.
#include <SDL_syswm.h>

namespace kelvara::engine {
namespace {

constexpr int least_width = 480;
constexpr int least_height = 270;
constexpr int usual_refresh_rate = 60;

[[noreturn]] void give_up(std::string_view what) {
  // The message is built first because SDL_Quit can clear SDL's error text. SDL_Quit belongs here
  // since a constructor that throws never gets its destructor run.
  const std::string text = fmt::format("{} ({}).", what, SDL_GetError());
  SDL_Quit();
  throw display_error{text};
}

void set_icon(SDL_Window* shown, const std::string& name) {
  const auto file = assets::read(name);
  auto picture = file ? decode_texture(*file) : std::nullopt;
  if (!picture) {
    log::error("Window icon {} is missing or unreadable.", name);
    return;
  }
  constexpr int bytes_per_pixel = 4;
  // SDL reads the pixels in place and copies them for the window manager.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      picture->pixels.data(), picture->width, picture->height, 32, picture->width * bytes_per_pixel,
      SDL_PIXELFORMAT_RGBA32);
  if (surface != nullptr) {
    SDL_SetWindowIcon(shown, surface);
    // The surface only borrows the pixels, so it must go before `picture` does.
    SDL_FreeSurface(surface);
  }
}

}  // namespace

window::window(const window_options& options) {
  // Filament draws only into X11 windows; a Wayland desktop provides those too.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
  // Otherwise SDL would also report touches as mouse events, and the event translator would push
  // them twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    give_up("No X display was found; set DISPLAY, or run under xvfb-run");
  }
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.size.x, options.size.y, flags);
  if (window_ == nullptr) {
    give_up("The window could not be opened");
  }
  SDL_SetWindowMinimumSize(window_, least_width, least_height);
  if (!options.icon.empty()) {
    set_icon(window_, options.icon);
  }
}

window::~window() {
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

void* window::native_handle() const {
  SDL_SysWMinfo system{};
  // SDL fills in the struct only if its version is set.
  SDL_VERSION(&system.version);
  SDL_GetWindowWMInfo(window_, &system);
  // The X11 member is the one to read because the constructor forces that driver.
  return reinterpret_cast<void*>(system.info.x11.window);
}

ivec2 window::size_in_pixels() const {
  ivec2 size;
  SDL_GetWindowSizeInPixels(window_, &size.x, &size.y);
  return size;
}

ivec2 window::size_in_points() const {
  ivec2 size;
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

bool window::minimized() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
}

int window::refresh_rate() const {
  // Zeroed, so a failed query falls back to 60, just like an unknown rate, which SDL gives as 0.
  // Callers can therefore divide by the result.
  SDL_DisplayMode mode{};
  SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode);
  return mode.refresh_rate > 0 ? mode.refresh_rate : usual_refresh_rate;
}

}  // namespace kelvara::engine
