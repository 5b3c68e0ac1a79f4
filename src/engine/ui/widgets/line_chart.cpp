/*
 * Draws data sets as lines with shaded areas, over a labelled grid and under a legend. Painting
 * works out the shown range once and uses it for both the grid and the points, which keeps them in
 * line. An axis that fits its entries widens its range to whole grid steps, found by the same
 * function that spaces the grid lines.
 */
#include "engine/ui/widgets/line_chart.h"

#include <array>
#include <cmath>

#include "engine/core/text.h"
#include "engine/ui/paint/painter.h"

namespace kelvara::engine::ui {
namespace {

constexpr float line_width = 3;
constexpr float area_opacity = 0.22f;
constexpr float label_gap = 8;

/// The smallest of 1, 2 or 5 times a power of ten that cuts `span` into `divisions` or fewer.
float grid_step(float span, int divisions) {
  // A span of 230 in 5 divisions needs 46 each: the power is 10, 10 and 20 are too small, and 50
  // is chosen. The span must be above zero, because its logarithm is taken.
  const float rough = span / static_cast<float>(std::max(divisions, 1));
  const float power = std::pow(10.0f, std::floor(std::log10(rough)));
  for (const float factor : {1.0f, 2.0f, 5.0f}) {
    // The tolerance keeps a rounding error from turning an exact step into the next larger one.
    if (power * factor >= rough * 0.999f) {
      return power * factor;
    }
  }
  return power * 10;
}

vec2 axis_range(const chart_axis& axis, const std::vector<chart_data_set>& sets, int dimension) {
  float low = axis.min;
  // A maximum that is not above the minimum is replaced, so that the range has a span to divide.
  float high = axis.max > axis.min ? axis.max : axis.min + 1;
  if (!axis.fit_entries) {
    return {low, high};
  }
  for (const chart_data_set& set : sets) {
    for (const vec2& entry : set.entries) {
      // An infinite entry would stretch the range without end, so it is left out of the fitting.
      if (std::isfinite(entry[dimension])) {
        low = std::min(low, entry[dimension]);
        high = std::max(high, entry[dimension]);
      }
    }
  }
  // Entries only widen the axis's own limits, and the ends then move outwards to whole steps: 3 to
  // 47 in 5 divisions has a step of 10 and becomes 0 to 50.
  const float step = grid_step(high - low, axis.divisions);
  return {std::floor(low / step) * step, std::ceil(high / step) * step};
}

std::vector<float> grid_values(float low, float high, int divisions) {
  const float step = grid_step(high - low, divisions);
  std::vector<float> values;
  // Whole multiples are counted instead of adding up steps, so errors do not build up and zero is
  // exactly 0, which `paint_grid` tests for. The tolerances keep lines that fall on the ends.
  for (auto i = std::lround(std::ceil(low / step - 0.001f)); i * step <= high + step * 0.001f;
       ++i) {
    values.push_back(static_cast<float>(i) * step);
  }
  return values;
}

std::string axis_label(float value) {
  constexpr float precision = 1000;
  const bool thousands = std::abs(value) >= 1000;
  // Three decimals hide the noise of float multiples. 1500 is shown as 1.5 with a "k".
  const float shown = std::round((thousands ? value / 1000 : value) * precision) / precision;
  return format_shortest(shown) + (thousands ? "k" : "");
}

/// Shades between a line and the zero level, fading towards that level.
void paint_area(painter& brush, const std::vector<vec2>& points, const box& plot, float zero,
                color ink) {
  const auto shade = [&](vec2 point) {
    // The opacity follows the distance from the zero level: 0.11 at half the plot's height and
    // 0.22 at all of it.
    return ink.with_alpha(area_opacity * std::abs(point.y - zero) / plot.height());
  };
  for (std::size_t i = 1; i < points.size(); ++i) {
    const vec2 from = points[i - 1];
    const vec2 to = points[i];
    const color none = ink.with_alpha(0);
    // The corners go round the strip, and the colours must keep the same order.
    brush.blend(std::array{vec2{from.x, zero}, vec2{to.x, zero}, to, from},
                std::array{none, none, shade(to), shade(from)});
  }
}

}  // namespace

box line_chart::shown_range() const {
  const vec2 across = axis_range(horizontal, data_sets, 0);
  const vec2 up = axis_range(vertical, data_sets, 1);
  return {{across[0], up[0]}, {across[1], up[1]}};
}

void line_chart::paint(painter& brush, const box& area) {
  element::paint(brush, area);
  const float em = labels.size;
  // Margins are measured in label sizes, so the values written outside the plot keep their room
  // when the labels grow.
  const box plot = area.inset(arranging().padding).inset({em * 2.75f, em / 2, em, em * 1.5f});
  // Nothing fits, and the shading would divide by the plot's height.
  if (plot.empty()) {
    return;
  }
  const box range = shown_range();
  paint_grid(brush, plot, range);

  // Cuts off entries outside a fixed range. The extra room above and below keeps a line that runs
  // along the edge at its full thickness.
  painter window = brush.clipped_to(plot.inset({0, -line_width}));
  // Where zero is out of range, the nearest edge stands in for it: with 20 to 60 the shading
  // starts from the bottom.
  const float zero = plot.at({0, clamp01(range.fraction_of({0, 0}).y)}).y;
  for (const chart_data_set& set : data_sets) {
    std::vector<vec2> points;
    for (const vec2& entry : set.entries) {
      points.push_back(plot.at(range.fraction_of(entry)));
    }
    paint_area(window, points, plot, zero, set.color);
    window.polyline(points, line_width, set.color);
  }
  paint_legend(brush, plot);
}

void line_chart::paint_grid(painter& brush, const box& plot, const box& range) const {
  for (const float value : grid_values(range.min.x, range.max.x, horizontal.divisions)) {
    const vec2 foot = plot.at({range.fraction_of({value, 0}).x, 0});
    brush.rectangle({foot, foot + vec2{1, plot.height()}}, grid_color);
    brush.text(axis_label(value), foot - vec2{0, label_gap / 2}, labels, anchor::top);
  }
  for (const float value : grid_values(range.min.y, range.max.y, vertical.divisions)) {
    const vec2 start = plot.at({0, range.fraction_of({0, value}).y});
    // The zero line has three times the alpha of the others, to stand out as the base of the
    // shading.
    const color ink = grid_color.with_alpha(grid_color.a * (value == 0 ? 3.0f : 1.0f));
    brush.rectangle({start, start + vec2{plot.width(), 1}}, ink);
    brush.text(axis_label(value), start - vec2{label_gap, 0}, labels, anchor::right);
  }
}

void line_chart::paint_legend(painter& brush, const box& plot) const {
  vec2 pen = plot.at(anchor::top_left) + vec2{label_gap, -label_gap / 2};
  for (const chart_data_set& set : data_sets) {
    const text_layout name = text_block(set.name, labels, markup::plain).lay_out();
    brush.text(name, pen, labels.colored(set.color));
    // Names share one row without wrapping, each starting 16 units after the last one ends.
    pen.x += name.size.x + 2 * label_gap;
  }
}

}  // namespace kelvara::engine::ui
