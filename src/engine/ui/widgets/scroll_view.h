#pragma once

#include "engine/ui/control.h"

namespace kelvara::engine::ui {

enum class scroll_axis { vertical, horizontal, both };

/// A window on content that may be larger than it, moved by dragging (with inertia) or the wheel.
/// It asks for no room along the way that it scrolls: give it a size, `grow` or `fill`.
class scroll_view : public chained_control<scroll_view, control> {
 public:
  explicit scroll_view(scroll_axis axis = scroll_axis::vertical) : axis_(axis) {}

  shape_style thumb;
  /// What content fades into where an edge cuts it, so that nothing reads as chopped off. Clear by
  /// default: give it the colour behind the view.
  color edge_fade = colors::clear;
  /// Whether content narrower than a sideways view is centred in it.
  bool center_narrow_content = false;
  /// Whether `scroll_to_center` on a sideways view rather lines the left edge up with the start
  /// of one of the content's columns (its children, and theirs), so that the first column in view
  /// is never cut. A row of columns uses it to show whole columns.
  bool snap_to_children = false;
  event<> scrolled;

  /// A column or a row to begin with. It hugs its children unless it is given a size.
  element& content() override { return *content_; }
  scroll_axis axis() const { return axis_; }

  /// How far the view has moved right and down from the content's top left corner.
  vec2 scroll() const { return scroll_; }
  vec2 max_scroll();
  /// Clamped to the content. Stops any glide.
  void set_scroll(vec2 offset);
  /// The scroll that comes nearest to putting `target`, which is within the content, in the middle.
  vec2 scroll_to_center(element& target);
  void center_on(element& target) { set_scroll(scroll_to_center(target)); }

  void on_attach() override;
  void on_update() override;

 protected:
  vec2 content_size(float width) override;
  void on_arranged(const box& area) override;
  void paint_over(painter& brush, const box& area) override;
  void handle_press(vec2 pixel) override;
  void handle_drag(const drag& motion) override;
  bool wants_drag(vec2 travel) override;
  bool handle_wheel(float notches) override;

 private:
  void move_to(vec2 offset);
  float snapped(float across, element& target);
  void paint_fades(painter& brush, const box& area) const;

  scroll_axis axis_;
  element* content_ = nullptr;
  vec2 scroll_;
  vec2 limit_;
  /// How far past `limit_` a snap has let the view move to the right.
  float snap_reach_ = 0;
  vec2 dragged_this_frame_;
  vec2 velocity_;
};

}  // namespace kelvara::engine::ui
