#pragma once

#include <optional>

#include "engine/ui/box.h"

namespace kelvara::engine::ui {

/// Points of a rectangle, as fractions across and up.
namespace anchor {
inline constexpr vec2 top_left{0, 1};
inline constexpr vec2 top{0.5f, 1};
inline constexpr vec2 top_right{1, 1};
inline constexpr vec2 left{0, 0.5f};
inline constexpr vec2 center{0.5f, 0.5f};
inline constexpr vec2 right{1, 0.5f};
inline constexpr vec2 bottom_left{0, 0};
inline constexpr vec2 bottom{0.5f, 0};
inline constexpr vec2 bottom_right{1, 0};
}  // namespace anchor

enum class edge { left, top, right, bottom };

/// Where something sits along an axis. `start` is left or top.
enum class align { start, center, end };

constexpr float fraction(align where) {
  return static_cast<float>(where) / 2;
}

/// A width or height that is left to the layout.
inline constexpr float automatic = -1;

/// Where an element asks to be in its parent.
struct placement {
  /// An anchored element places itself; any other is arranged by its parent.
  bool anchored = false;
  /// On an axis where these differ, the element stretches between them, less its margin.
  vec2 anchor_min = anchor::center;
  vec2 anchor_max = anchor::center;
  insets margin;
  vec2 pivot = anchor::center;
  vec2 size{automatic, automatic};
  float grow = 0;
  std::optional<align> align_self;
};

enum class flow { stack, row, column, grid };

/// How an element arranges those of its children that are not anchored.
struct arrangement {
  flow kind = flow::stack;
  float gap = 0;
  insets padding;
  int columns = 1;
  align justify = align::start;
  std::optional<align> across = align::center;  ///< None stretches the children.
};

/// How an element eases in when it is shown, and out when it is hidden. Only the picture moves:
/// the element takes input, and stops taking it, at once.
enum class entrance { none, fade, pop, from_left, from_right, from_top, from_bottom };

}  // namespace kelvara::engine::ui
