#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"

namespace kelvara::engine {

/// What the game runs on. The shell fills it in; the defaults are a desktop with no display.
struct device {
  /// In pixels; follows the window.
  ivec2 screen_size{1280, 720};
  bool touch_screen = false;
  /// Whether anything draws the scene. Work that only feeds the picture may be skipped without.
  bool draws = false;
  bool quit_requested = false;

  /// Each reports whether it worked.
  std::function<bool(const std::string& address)> open_link = [](auto&) { return false; };
  std::function<bool(const std::string& png_path)> capture_screen = [](auto&) { return false; };
};

}  // namespace kelvara::engine
