#pragma once

#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/paint/shape_style.h"
#include "engine/ui/placement.h"

namespace kelvara::engine::ui {

/// The setters that every element has. Each returns the element as its own type, so that they
/// chain:
///
///     menu.title = &ui::add<ui::label>(page, "title").at(anchor::top, {0, -24}).width(400);
///
/// Lengths are canvas units, with y up.
template <typename Self, typename Base>
class chained : public Base {
 public:
  using Base::Base;

  // Anchoring: these take the element out of its parent's row, column or grid.

  /// Puts this point of the element on the same point of its parent, moved by `offset`.
  Self& at(vec2 point, vec2 offset = {}) {
    self().set_position(offset);
    return between(point, point).pivot(point);
  }
  Self& fill(const insets& margin = {}) { return between({0, 0}, {1, 1}, margin); }
  /// Runs the whole length of one edge of the parent.
  Self& dock(edge side, const insets& margin = {}) {
    const vec2 from{side == edge::right ? 1 : 0, side == edge::top ? 1 : 0};
    const vec2 to{side == edge::left ? 0 : 1, side == edge::bottom ? 0 : 1};
    return between(from, to, margin).pivot((from + to) / 2.0f);
  }
  /// Spans the parent between two fractions of it.
  Self& between(vec2 from, vec2 to, const insets& margin = {}) {
    placement& place = self().edit_placement();
    place.anchored = true;
    place.anchor_min = from;
    place.anchor_max = to;
    place.margin = margin;
    return self();
  }
  /// The point that is anchored, and about which the scene object's rotation and scale act.
  Self& pivot(vec2 point) { return set(self().edit_placement().pivot, point); }

  // Size: whatever is not given hugs the content, or is stretched by the parent.

  Self& size(float x, float y) { return set(self().edit_placement().size, vec2{x, y}); }
  Self& size(float side) { return size(side, side); }
  Self& width(float x) { return set(self().edit_placement().size.x, x); }
  Self& height(float y) { return set(self().edit_placement().size.y, y); }
  /// Takes a share of the room that is left in its row or column.
  Self& grow(float share = 1) { return set(self().edit_placement().grow, share); }
  /// Its own place across its row or column, in place of being stretched or centred.
  Self& align_self(align where) { return set(self().edit_placement().align_self, where); }

  // Arranging the children. With none of these they lie on top of each other, centred.

  /// Left to right, centred vertically.
  Self& row(float gap = 0) { return arrange_as(flow::row, gap).align_items(align::center); }
  /// Top to bottom, stretched to the full width.
  Self& column(float gap = 0) { return arrange_as(flow::column, gap).stretch_items(); }
  /// Cells of equal width; each line is as tall as its tallest cell.
  Self& grid(int columns, float gap = 0) {
    self().edit_arrangement().columns = columns;
    return arrange_as(flow::grid, gap).stretch_items();
  }
  Self& padding(const insets& inside) { return set(self().edit_arrangement().padding, inside); }
  /// Where the children gather along the row or column.
  Self& justify(align where) { return set(self().edit_arrangement().justify, where); }
  Self& align_items(align where) { return set(self().edit_arrangement().across, where); }
  Self& stretch_items() { return set(self().edit_arrangement().across, std::nullopt); }

  // Look and behaviour.

  Self& background(const shape_style& shape) { return set(self().look.background, shape); }
  Self& background(color flat) { return background(shape_style{.fill = flat}); }
  Self& enter(entrance way) { return set(self().look.entrance, way); }
  /// Cuts the children off at its edges.
  Self& clip(bool on = true) { return set(self().look.clips, on); }
  /// Keeps pointers and shortcut keys from whatever lies behind it.
  Self& block_input(bool on = true) { return set(self().blocks_input, on); }
  Self& named(std::string name) {
    this->object().set_name(std::move(name));
    return self();
  }
  /// Activates or deactivates the scene object. Rows and columns close up around what is hidden.
  Self& show(bool visible = true) {
    this->object().set_active(visible);
    return self();
  }
  Self& hide() { return show(false); }

 protected:
  Self& self() { return static_cast<Self&>(*this); }

  template <typename Field, typename Value>
  Self& set(Field& field, const Value& value) {
    field = value;
    return self();
  }

 private:
  Self& arrange_as(flow kind, float gap) {
    self().edit_arrangement().gap = gap;
    return set(self().edit_arrangement().kind, kind);
  }
};

}  // namespace kelvara::engine::ui
