#pragma once

#include "engine/render/filament/renderer.h"
#include "engine/shell/event_translator.h"
#include "engine/shell/window.h"

namespace kelvara::engine {

/// Gives a world a window, a picture, sound and the player's input, and runs it in real time.
/// Make it before building the game, which reads the device. Throws `display_error`.
class shell {
 public:
  shell(world& hosted, const window_options& options);
  ~shell();

  /// Steps and draws until the device is asked to quit.
  void run();

 private:
  void take_input();

  world& world_;
  window window_;
  renderer renderer_;
  event_translator events_;
};

}  // namespace kelvara::engine
