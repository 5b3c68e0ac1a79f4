#pragma once

#include <string_view>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/ui/placement.h"

namespace kelvara::engine::ui {

/// How a text looks. Lengths are in the units of whatever shows it.
struct text_style {
  std::string_view font = "opentype/inter/Inter-Medium.otf";  ///< See `font::get`.
  std::string_view bold_font{};                               ///< For `<b>`; empty for no change.
  float size = 18;
  engine::color color{1, 1, 1, 1};
  float tracking = 0;         ///< Added between characters, in ems.
  float slant = 0;            ///< Lean to the right per unit of height.
  float line_spacing = 1.3f;  ///< In ems.
  bool tabular = false;       ///< Digits of one width, so that counters do not jitter.
  float outline_width = 0;
  engine::color outline_color{0, 0, 0, 1};
  vec2 shadow_offset{0, -2};
  engine::color shadow_color{0, 0, 0, 0};

  constexpr text_style sized(float new_size) const {
    text_style result = *this;
    result.size = new_size;
    return result;
  }
  constexpr text_style colored(engine::color new_color) const {
    text_style result = *this;
    result.color = new_color;
    return result;
  }
  /// For text that stands on the 3D picture with no panel behind it.
  constexpr text_style outlined(float width = 2, engine::color ink = {0, 0, 0, 0.7f}) const {
    text_style result = *this;
    result.outline_width = width;
    result.outline_color = ink;
    return result;
  }
  constexpr text_style shadowed(engine::color ink = {0, 0, 0, 0.55f}) const {
    text_style result = *this;
    result.shadow_color = ink;
    return result;
  }
};

}  // namespace kelvara::engine::ui
