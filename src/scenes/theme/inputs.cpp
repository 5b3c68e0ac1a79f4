/*
 * Builds the controls that take a value, and a line chart, from looks fixed at compile time. Row
 * builders lay out their parts and, for sliders and steppers, return a view with pointers to them.
 * A slider row is made first and extended afterwards: show_value links the label to the slider,
 * and with_steppers puts a button on either side. A stepper row comes with no actions on its
 * buttons, so the caller supplies them.
 */
#include "scenes/theme/inputs.h"

#include <array>

#include "engine/core/text.h"
#include "scenes/theme/buttons.h"

namespace kelvara::theme {
namespace {

// Fixed widths for title and value leave the same room for the slider in rows of equal width, so
// stacked sliders line up.
constexpr float title_width = 104;
constexpr float value_width = 64;

constexpr ui::shape_style groove = shapes::blade(palette::well).outlined(1, palette::line);
constexpr ui::shape_style knob{.fill = engine::colors::white,
                               .fill_to = color::hex(0xC9D4E5),
                               .radius = 3,
                               .slant_left = slant,
                               .slant_right = slant,
                               .shadow_size = 5,
                               .shadow = engine::colors::black.with_alpha(0.35f)};

constexpr ui::slider_look slider_look{.track_thickness = 10,
                                      .knob_size = {22, 32},
                                      .track = groove,
                                      .filled = shapes::blade(palette::water),
                                      .knob = knob};
constexpr ui::toggle_look toggle_look{
    .size = {72, 34}, .off = groove, .on = shapes::blade(palette::water), .knob = knob};
constexpr ui::input_field_look field_look{
    .idle = shapes::well.outlined(1, palette::text.with_alpha(0.25f)),
    .focused = shapes::well.outlined(2, palette::water),
    .text = styles::body.sized(22),
    .placeholder = palette::muted.with_alpha(0.7f),
    .caret = palette::water,
    .padding = spacing};

/// A small face in a target of full height, so that a column of them does not look crowded.
ui::button& step_button(ui::parent parent, std::string_view sprite, std::string name) {
  auto& made = ui::add<ui::button>(parent, std::move(name), looks::ghost).size(44, touch_size);
  // The visible plate is a child 36 high, while the button around it keeps the full touch_size
  // and, with the ghost look, a clear ground.
  auto& face = ui::add(made, "face").size(44, 36).background(looks::secondary.normal.shape);
  made.icon = &icon(face, sprite, 22);
  return made;
}

}  // namespace

ui::slider& slider(ui::parent parent, std::string name, float min, float max) {
  return ui::add<ui::slider>(parent, std::move(name), slider_look)
      .height(touch_size)
      .range(min, max);
}

slider_row_view& slider_row_view::show_value(int decimals, std::string unit, float scale) {
  // The lambda owns the unit, since it outlives this call as a listener. With scale 100, no
  // decimals and the unit "%", a slider at 0.25 reads 25%; the slider's own value stays unscaled.
  const auto write = [this, decimals, scale, unit = std::move(unit)](float number) {
    value->set_text(engine::format_fixed(number * scale, decimals) + unit);
  };
  // Written once by hand, so the label is filled before the slider first moves.
  write(slider->value());
  slider->value_shown.listen(write);
  value->show();
  return *this;
}

slider_row_view& slider_row_view::with_steppers(float step) {
  const std::string& name = slider->object().name();
  minus = &step_button(*this, "icon_minus", name + " -");
  plus = &step_button(*this, "icon_plus", name + " +");
  // Minus takes the slider's place in the row. The slider's index is read again after that move,
  // so plus lands behind the slider and ahead of the value.
  minus->object().set_sibling_index(slider->object().sibling_index());
  plus->object().set_sibling_index(slider->object().sibling_index() + 1);
  // A step of 0 leaves both buttons without an action, for a caller that wires them itself.
  if (step != 0) {
    minus->on_tap([this, step] { slider->set_value(slider->value() - step); });
    plus->on_tap([this, step] { slider->set_value(slider->value() + step); });
  }
  return *this;
}

slider_row_view& slider_row(ui::parent parent, std::string title, float min, float max) {
  auto& view = ui::add<slider_row_view>(parent, "slider_row").row(gap).height(touch_size);
  view.title = &text(view, title, styles::heading.sized(24)).width(title_width);
  // The slider's object carries the title as its name, and with_steppers builds its button names
  // from that.
  view.slider = &slider(view, std::move(title), min, max).grow();
  view.value = &text(view, {}, styles::number).width(value_width).right_aligned();
  return view;
}

ui::toggle& toggle_row(ui::parent parent, std::string title, std::string_view sprite) {
  auto& made = ui::add<ui::toggle>(parent, title, toggle_look).row(12).height(touch_size);
  icon(made, sprite, icon_size, palette::muted).show(!sprite.empty());
  text(made, std::move(title), styles::heading.sized(24)).grow();
  // An empty element as wide as the switch, 72, stops the growing title from running under it.
  ui::add(made, "room_for_switch").width(toggle_look.size.x);
  return made;
}

stepper_row_view& stepper_row(ui::parent parent, std::string title, std::string value) {
  auto& view = ui::add<stepper_row_view>(parent, "stepper_row").row(gap).height(touch_size);
  view.title = &text(view, title, styles::heading.sized(24)).grow();
  view.previous = &step_button(view, "icon_chevron_left", title + " -");
  // The fixed width keeps the arrows in place as the value changes length.
  view.value = &text(view, std::move(value), styles::strong).width(120).centered();
  view.next = &step_button(view, "icon_chevron_right", title + " +");
  return view;
}

ui::input_field& input_field(ui::parent parent, std::string name, std::string placeholder) {
  return ui::add<ui::input_field>(parent, std::move(name), field_look)
      .height(touch_size)
      .placeholder(placeholder);
}

ui::color_picker& color_picker(ui::parent parent, std::string name) {
  return ui::add<ui::color_picker>(parent, std::move(name));
}

ui::line_chart& line_chart(ui::parent parent, const std::vector<std::string>& data_set_names,
                           float horizontal_max) {
  constexpr std::array inks{palette::action, palette::water};
  auto& chart = ui::add<ui::line_chart>(parent, "chart");
  chart.grow().padding(gap).background(shapes::well);
  chart.labels = styles::note;
  chart.grid_color = palette::line;
  chart.horizontal.max = horizontal_max;
  for (const std::string& name : data_set_names) {
    // The count before the push picks the colour: the first set gets action, the second water, and
    // a third action again.
    chart.data_sets.push_back({.name = name, .color = inks[chart.data_sets.size() % inks.size()]});
  }
  return chart;
}

}  // namespace kelvara::theme
