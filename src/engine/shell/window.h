#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"

struct SDL_Window;

namespace kelvara::engine {

struct window_options {
  std::string title;
  /// A square PNG among the assets that the desktop shows for the window; none if empty.
  std::string icon;
  ivec2 size{1280, 720};
  bool fullscreen = false;
};

/// A resizable desktop window. Throws `display_error` when there is no display to open it on.
class window {
 public:
  explicit window(const window_options& options);
  ~window();
  window(const window&) = delete;
  window& operator=(const window&) = delete;

  void* native_handle() const;
  ivec2 size_in_pixels() const;
  /// What the mouse is measured in; smaller than the pixels on a high-density screen.
  ivec2 size_in_points() const;
  bool minimized() const;
  /// Frames a second that its screen shows.
  int refresh_rate() const;

 private:
  SDL_Window* window_ = nullptr;
};

}  // namespace kelvara::engine
