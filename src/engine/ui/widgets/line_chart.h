#pragma once

#include <string>
#include <vector>

#include "engine/ui/element.h"
#include "engine/ui/text/text_style.h"

namespace kelvara::engine::ui {

struct chart_data_set {
  std::string name;  ///< For the legend; may be empty.
  engine::color color = colors::white;
  std::vector<vec2> entries;  ///< Position and value, in order of position.
};

struct chart_axis {
  float min = 0;
  float max = 1;
  /// Widens the range to round numbers that hold every entry. Otherwise entries beyond it are cut.
  bool fit_entries = false;
  int divisions = 5;  ///< Roughly how many grid cells it has.
};

/// Lines over a labelled grid. Change its fields at any time.
class line_chart : public chained<line_chart, element> {
 public:
  std::vector<chart_data_set> data_sets;
  chart_axis horizontal;
  chart_axis vertical{.fit_entries = true, .divisions = 4};
  text_style labels;
  color grid_color{1, 1, 1, 0.1f};

  /// The positions and values that the plot spans.
  box shown_range() const;

 protected:
  vec2 content_size(float /*width*/) override { return {240, 140}; }
  void paint(painter& brush, const box& area) override;

 private:
  void paint_grid(painter& brush, const box& plot, const box& range) const;
  void paint_legend(painter& brush, const box& plot) const;
};

}  // namespace kelvara::engine::ui
