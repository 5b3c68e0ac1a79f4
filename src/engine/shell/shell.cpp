#include "engine/shell/shell.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/audio/audio_output.h"
#include "engine/core/world.h"
#include "engine/shell/frame_pacer.h"

namespace kelvara::engine {
namespace {

// SDL closes it again when the window ends.
void open_accelerometer() {
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) {
    return;
  }
  for (int index = 0; index < SDL_NumSensors(); ++index) {
    if (SDL_SensorGetDeviceType(index) == SDL_SENSOR_ACCEL && SDL_SensorOpen(index) != nullptr) {
      return;
    }
  }
}

// Text input brings up on-screen keyboards and input methods, so it is on only while wanted.
void set_text_input(bool wanted) {
  if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) {
    return;
  }
  if (wanted) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

// Until an event arrives or the time is out; the event stays queued for `take_input`.
void wait_for_event(frame_pacer::seconds longest) {
  using milliseconds = std::chrono::duration<double, std::milli>;
  const int whole_ms = static_cast<int>(std::ceil(milliseconds{longest}.count()));
  SDL_WaitEventTimeout(nullptr, std::max(whole_ms, 1));
}

}  // namespace

shell::shell(world& hosted, const window_options& options)
    : world_{hosted}, window_{options}, renderer_{window_.native_handle()}, events_{hosted} {
  open_accelerometer();
  hosted.get<audio_output>();
  hosted.device.screen_size = window_.size_in_pixels();
  hosted.device.open_link = [](const std::string& address) {
    return SDL_OpenURL(address.c_str()) == 0;
  };
}

shell::~shell() {
  world_.device.open_link = device{}.open_link;
}

void shell::run() {
  frame_pacer pacer;
  // The game still steps at the screen's rate while the picture rests, so that its clock, its
  // routines and anything that begins to move are seen on time; only the drawing stops.
  bool still = false;
  while (!world_.device.quit_requested) {
    const float seconds =
        pacer.wait_for_next(window_.refresh_rate(), still ? wait_for_event : frame_pacer::waiter{});
    take_input();
    world_.step(seconds);
    still = window_.minimized() || !renderer_.draw();
  }
}

void shell::take_input() {
  set_text_input(world_.input.wants_text);
  SDL_PumpEvents();
  world_.device.screen_size = window_.size_in_pixels();
  events_.window_points = window_.size_in_points();
  for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
      renderer_.redraw();
    }
    events_.handle(event);
  }
}

}  // namespace kelvara::engine
