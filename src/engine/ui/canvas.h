#pragma once

#include "engine/ui/element.h"

namespace kelvara::engine::ui {

/// The screen that interfaces are designed for, in canvas units.
inline constexpr vec2 design_size{1280, 720};

/// The root of a tree of elements. It covers the window, scaled so that it is never smaller than
/// `design_size`: a wider or taller window only adds room.
class canvas : public chained<canvas, element> {
 public:
  /// Canvases of a higher order are drawn in front, and get input first.
  explicit canvas(int order = 0) : order_(order) {}

  int order() const { return order_; }

  /// Screen pixels in one canvas unit.
  static float scale();
  /// The window's size in canvas units.
  static vec2 extent();

  /// The frontmost element at a pixel that takes or blocks input.
  element* hit_test(vec2 pixel);

  void on_enable() override;
  void on_disable() override;

 protected:
  bool is_canvas() const override { return true; }

 private:
  friend class layout;

  /// Text under full scale is held at its least legible size, so a window that changes the scale
  /// there changes what every text measures: the cached sizes are dropped then.
  void follow_text_floor();

  static element* hit_test(element& candidate, const affine& parent_to_screen, vec2 pixel);

  int order_;
  float text_floor_ = 0;
};

/// The live canvases, from the back to the front.
std::vector<canvas*> canvases();

/// The frontmost element of any canvas at a pixel that takes or blocks input. Where there is none,
/// a press is meant for the 3D scene.
element* element_at(vec2 pixel);

}  // namespace kelvara::engine::ui
