/*
 * Edits one curve of the tuning setup at a time through a row of sliders. A constant table gives
 * each kind of curve its labels, range, step and number format, and load_metadata picks the row
 * that the other methods then read through chart_. It must therefore run before any of them. Edits
 * go straight into the current boat's profile; nothing is saved here.
 */
#include "garage/tuning/tuning_charts.h"

#include <algorithm>

#include "boat_model/boat_profile.h"
#include "engine/core/text.h"
#include "engine/ui/ui.h"
#include "garage/current_boat.h"

namespace kelvara {

struct tuning_chart {
  std::string_view type;
  std::vector<data_point> tuning_profile::*curve;
  const char* upper;
  const char* lower;
  const char* unit;
  const char* index;
  float min;
  float max;
  float step;
  /// What a point's figure reads in: the fuel and timing points are shares of their reach.
  const char* value_unit;
  float value_scale;

  // Sets both the slider's mode and the decimals of the figure: steps of 1 PSI and 10 HP are
  // whole, steps of 0.1 and 0.05 are not.
  bool whole_numbers() const { return step >= 1; }
};

namespace {

constexpr std::array<tuning_chart, 5> charts{{
    {"fuel", &tuning_profile::config_fuel, "MORE FUEL (RICH)", "LESS FUEL (LEAN)", "[MIXTURE]",
     "[RPM]", -1, 1, 0.1f, " %", 100},
    {"timing", &tuning_profile::config_timing, "ADVANCE", "DELAY", "[TIMING]", "[RPM]", -1, 1, 0.1f,
     " %", 100},
    {"boost", &tuning_profile::config_boost, "MORE PRESSURE", "LESS PRESSURE", "[PSI]", "[RPM]", 0,
     full_boost, 1, " PSI", 1},
    {"nos", &tuning_profile::config_nos, "WET", "DRY", "[SHOT]", "[RPM]", 0, full_nitrous, 10,
     " HP", 1},
    {"transmission", &tuning_profile::config_transmission, "LARGER", "SMALLER", "[DIAMETER]",
     "[GEAR]", 0.5f, 2, 0.05f, "×", 1},
}};

}  // namespace

void tuning_charts::load_metadata(std::string_view type) {
  // An unknown type gives an index equal to the table's size, on which at() throws.
  chart_ = &charts.at(std::ranges::find(charts, type, &tuning_chart::type) - charts.begin());
  title->set_text(engine::to_upper(type));
  description_upper->set_text(chart_->upper);
  description_lower->set_text(chart_->lower);
  label_unit->set_text(chart_->unit);
  label_index->set_text(chart_->index);

  loading_ = true;
  for (std::size_t point = 0; point < sliders.size(); ++point) {
    const data_slider& column = sliders.at(point);
    // A curve of six points shows six sliders and hides the other three.
    column.root->show(point < data().size());
    if (point < data().size()) {
      column.slider->whole_numbers(chart_->whole_numbers()).range(chart_->min, chart_->max);
      column.slider->set_value(data()[point].value);
      column.index->set_text(engine::format_fixed(data()[point].index, 0));
      show_value(point);
    }
  }
  loading_ = false;
}

void tuning_charts::toggle_reset() {
  current_profile().refresh_tuning(chart_->type);
  load_metadata(chart_->type);
}

void tuning_charts::update_tuning_chart(std::size_t point, float value) {
  if (!loading_) {
    data().at(point).value = value;
    show_value(point);
  }
}

void tuning_charts::nudge(std::size_t point, float way) {
  ui::slider& slider = *sliders.at(point).slider;
  // Moves the slider, not the curve: a way of 1 adds 0.1 on the timing chart, and -1 takes 10 off
  // on the nitrous one.
  slider.set_value(slider.value() + way * chart_->step);
}

std::vector<data_point>& tuning_charts::data() const {
  return current_profile().engine_profile().tuning_profile().*chart_->curve;
}

void tuning_charts::show_value(std::size_t point) {
  const float shown = data()[point].value * chart_->value_scale;
  // A fuel value of 0.3 becomes 30 and reads "30 %", a boost of 12 reads "12 PSI", and a
  // transmission value of 1.25 keeps its two decimals.
  const int decimals = chart_->whole_numbers() || chart_->value_scale >= 100 ? 0 : 2;
  sliders.at(point).value->set_text(engine::format_fixed(shown, decimals) + chart_->value_unit);
}

}  // namespace kelvara
