#pragma once

#include <functional>
#include <vector>

#include "engine/ui/element.h"
#include "engine/ui/paint/painter.h"

namespace kelvara::engine::ui {

/// An element that a function paints on every drawn frame: dials, ladders, ornaments.
class drawing : public chained<drawing, element> {
 public:
  using routine = std::function<void(painter& brush, const box& area)>;

  explicit drawing(routine draw) : draw_(std::move(draw)) {}

 protected:
  void paint(painter& brush, const box& area) override {
    element::paint(brush, area);
    draw_(brush, area);
  }

 private:
  routine draw_;
};

/// A line through points in the element's own coordinates (see `screen_to_local`).
class line : public chained<line, element> {
 public:
  std::vector<vec2> points;
  float thickness = 2;
  engine::color color = colors::white;

 protected:
  void paint(painter& brush, const box& /*area*/) override {
    brush.polyline(points, thickness, color);
  }
};

/// A ring as large as its element that fills clockwise: a progress ring or a spinner.
class ring : public chained<ring, element> {
 public:
  float fill_amount = 1;
  float thickness = 6;
  engine::color color = colors::white;
  engine::color track = colors::clear;
  float start_degrees = 0;  ///< Clockwise from straight up.
  float sweep_degrees = 360;
  float spin = 0;  ///< Degrees a second.

 protected:
  void paint(painter& brush, const box& area) override;
};

}  // namespace kelvara::engine::ui
