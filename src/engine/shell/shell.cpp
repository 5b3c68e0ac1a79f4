#include "engine/shell/shell.h"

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
  while (!world_.device.quit_requested) {
    const float seconds = pacer.wait_for_next(window_.refresh_rate());
    take_input();
    world_.step(seconds);
    if (!window_.minimized()) {
      renderer_.draw();
    }
  }
}

void shell::take_input() {
  set_text_input(world_.input.wants_text);
  SDL_PumpEvents();
  world_.device.screen_size = window_.size_in_pixels();
  events_.window_points = window_.size_in_points();
  for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
    events_.handle(event);
  }
}

}  // namespace kelvara::engine
