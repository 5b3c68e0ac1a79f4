#pragma once

#include <optional>

#include "engine/core/color.h"

namespace kelvara::engine::ui {

enum class gradient { downward, rightward };

/// A corner radius that makes a circle of a square and a pill of a bar.
inline constexpr float fully_round = 1e6f;

/// A smooth-edged rectangle, parallelogram, pill, circle or ring.
struct shape_style {
  color fill{0, 0, 0, 0};
  std::optional<color> fill_to{};  ///< Makes the fill a gradient.
  gradient direction = gradient::downward;
  float radius = 0;
  float slant_left = 0;  ///< The edge's lean to the right per unit of height.
  float slant_right = 0;
  float outline_width = 0;  ///< Drawn inside the edge.
  color outline{0, 0, 0, 0};
  float shadow_size = 0;  ///< A soft shadow or glow, drawn outside the edge.
  color shadow{0, 0, 0, 0};

  constexpr shape_style filled(color flat) const {
    shape_style result = *this;
    result.fill = flat;
    result.fill_to = std::optional<color>();
    return result;
  }
  constexpr shape_style outlined(float width, color line) const {
    shape_style result = *this;
    result.outline_width = width;
    result.outline = line;
    return result;
  }
  constexpr shape_style rounded(float corner_radius) const {
    shape_style result = *this;
    result.radius = corner_radius;
    return result;
  }
  constexpr shape_style slanted(float left, float right) const {
    shape_style result = *this;
    result.slant_left = left;
    result.slant_right = right;
    return result;
  }
};

}  // namespace kelvara::engine::ui
