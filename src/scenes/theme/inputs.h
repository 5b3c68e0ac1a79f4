#pragma once

#include <string>
#include <string_view>

#include "scenes/theme/basics.h"

namespace kelvara::theme {

ui::slider& slider(ui::parent parent, std::string name, float min = 0, float max = 1);

/// One line: name, slider, value. The slider's scene object is named after the title.
struct slider_row_view : ui::chained<slider_row_view, ui::element> {
  /// Keeps `value` showing the slider's value, times `scale`, with its unit; without it the label
  /// is yours to write.
  slider_row_view& show_value(int decimals, std::string unit = {}, float scale = 1);
  /// Adds `minus` and `plus` on either side of the slider. With a step they move it by that much;
  /// with none they are yours to bind.
  slider_row_view& with_steppers(float step = 0);

  ui::label* title = nullptr;
  ui::slider* slider = nullptr;
  ui::label* value = nullptr;
  ui::button* minus = nullptr;
  ui::button* plus = nullptr;
};
slider_row_view& slider_row(ui::parent parent, std::string title, float min = 0, float max = 1);

/// A switch with its name at the left; the whole line takes the tap.
ui::toggle& toggle_row(ui::parent parent, std::string title, std::string_view icon = {});

/// One line: a name, and a value between two arrows.
struct stepper_row_view : ui::chained<stepper_row_view, ui::element> {
  ui::label* title = nullptr;
  ui::button* previous = nullptr;
  ui::label* value = nullptr;
  ui::button* next = nullptr;
};
stepper_row_view& stepper_row(ui::parent parent, std::string title, std::string value = {});

ui::input_field& input_field(ui::parent parent, std::string name, std::string placeholder = {});
ui::color_picker& color_picker(ui::parent parent, std::string name);

/// A chart with a data set for each name: the first orange, the second cyan.
ui::line_chart& line_chart(ui::parent parent, const std::vector<std::string>& data_set_names,
                           float horizontal_max);

}  // namespace kelvara::theme
