#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "boat_model/data_point.h"
#include "framework/prelude.h"

namespace kelvara {

struct tuning_chart;

/// The editor of a tuning setup's curves: one upright slider for each point.
class tuning_charts : public component {
 public:
  /// One of "boost", "fuel", "timing", "nos" and "transmission".
  void load_metadata(std::string_view type);
  /// Lays the fitted kit's curve afresh.
  void toggle_reset();
  void update_tuning_chart(std::size_t point, float value);
  /// Moves a point one step up (1) or down (-1).
  void nudge(std::size_t point, float way);

  struct data_slider {
    ui::element* root = nullptr;
    ui::slider* slider = nullptr;
    ui::label* index = nullptr;
    ui::label* value = nullptr;
  };
  std::array<data_slider, 9> sliders;
  ui::label* title = nullptr;
  ui::label* label_unit = nullptr;
  ui::label* label_index = nullptr;
  ui::label* description_upper = nullptr;
  ui::label* description_lower = nullptr;

 private:
  std::vector<data_point>& data() const;
  void show_value(std::size_t point);

  const tuning_chart* chart_ = nullptr;
  /// Giving a slider its range may move it, which must not reach the curve.
  bool loading_ = false;
};

}  // namespace kelvara
