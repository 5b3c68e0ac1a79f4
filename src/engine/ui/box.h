#pragma once

#include <array>

#include <glm/common.hpp>

#include "engine/core/math.h"

namespace kelvara::engine::ui {

/// Space kept clear on each side: `8`, `{horizontal, vertical}` or `{left, top, right, bottom}`.
struct insets {
  constexpr insets(float all = 0) : insets(all, all) {}
  constexpr insets(float horizontal, float vertical)
      : insets(horizontal, vertical, horizontal, vertical) {}
  constexpr insets(float on_left, float on_top, float on_right, float on_bottom)
      : left(on_left), top(on_top), right(on_right), bottom(on_bottom) {}

  vec2 total() const { return {left + right, top + bottom}; }

  float left;
  float top;
  float right;
  float bottom;
};

/// An upright rectangle, y up.
struct box {
  vec2 min{0};
  vec2 max{0};

  static box around(vec2 center, vec2 size) { return {center - size / 2.0f, center + size / 2.0f}; }

  vec2 size() const { return max - min; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  vec2 center() const { return (min + max) / 2.0f; }
  bool empty() const { return max.x <= min.x || max.y <= min.y; }

  /// The point at a fraction of the way across and up.
  vec2 at(vec2 fraction) const { return min + size() * fraction; }
  vec2 fraction_of(vec2 point) const {
    constexpr float least_size = 1e-6f;
    return (point - min) / glm::max(size(), least_size);
  }
  /// Anticlockwise from the bottom left.
  std::array<vec2, 4> corners() const { return {min, vec2{max.x, min.y}, max, vec2{min.x, max.y}}; }
  bool contains(vec2 point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
  }
  box inset(const insets& by) const {
    return {min + vec2(by.left, by.bottom), max - vec2(by.right, by.top)};
  }
  box overlap(const box& other) const {
    return {glm::max(min, other.min), glm::min(max, other.max)};
  }

  bool operator==(const box&) const = default;
};

}  // namespace kelvara::engine::ui
