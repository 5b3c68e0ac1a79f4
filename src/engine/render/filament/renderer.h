#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/render/texture.h"

namespace kelvara::engine {

/// There is no display, or no OpenGL that the renderer can use. The text says which.
struct display_error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Draws the current world, at its device's screen size, and serves as that device's screen
/// capture. The world must outlive it.
class renderer {
 public:
  /// Draws into the X11 window of that id or, with none, off screen (which still needs an
  /// X display). Throws `display_error`.
  explicit renderer(void* native_window = nullptr);
  ~renderer();

  /// Draws a frame unless it would show just what the window shows already, and says whether it
  /// drew. Waits while the graphics driver is more than a frame behind.
  bool draw();
  /// The window's picture was lost: the next `draw` draws whatever the frame holds.
  void redraw();
  /// Draws a frame and reads it back.
  texture capture();
  [[nodiscard]] bool capture_png(const std::string& path);

 private:
  struct state;
  std::unique_ptr<state> state_;
};

}  // namespace kelvara::engine
