#pragma once

#include <vector>

#include "engine/ui/element.h"

namespace kelvara::engine::ui {

/// Gives elements their sizes and places: widths first, then the heights that those widths need.
/// Results are kept until the subtree changes, so asking again costs next to nothing.
class layout {
 public:
  /// Brings an element's size and place up to date, with those of all around it.
  static void refresh(element& target);
  /// Gives an element its size, and lays out what is in it.
  static void arrange(element& target, vec2 size);

  static float preferred_width(element& target);
  static float preferred_height(element& target, float width);

 private:
  using elements = std::vector<element*>;

  static elements flowing_children(element& container);
  static std::vector<float> child_widths(element& container, const elements& items, float width);
  static std::vector<float> child_heights(const elements& items, const std::vector<float>& widths);

  static void arrange_flow(element& container, const box& inside);
  static void arrange_grid(element& container, const elements& items, const box& inside);
  static void place_anchored(element& child, const box& parent_area);
  static void place_in(element& child, const box& cell, vec2 size, vec2 alignment);
};

}  // namespace kelvara::engine::ui
