/*
 * Builds the tuning screens of the prep menu. Propeller and launch settings are sliders, each
 * bound through menu_tuning to one tuning_profile field, while five other states share a single
 * sheet of curve sliders run by tuning_charts. menu_tuning is created first because the sliders
 * bind to it as they are made. The curve component is attached to it last.
 */
#include "boat_model/tuning_profile.h"
#include "garage/prep/menu_prep.h"
#include "garage/tuning/menu_tuning.h"
#include "garage/tuning/tuning_charts.h"
#include "scenes/workshop/workshop.h"

namespace kelvara {
namespace {

using enum menu_state;

constexpr float settings_width = 540;
constexpr float curve_height = 136;

/// A figure and its unit: the blade settings are shares of what the blade can take.
struct unit {
  const char* name;
  int decimals;
  // Multiplies the figure for display only; the slider's range and step stay in the profile's own
  // unit.
  float scale = 1;
};

constexpr unit share{" %", 0, 100};
constexpr unit degrees{"°", 1};
constexpr unit revs{" RPM", 0};

struct setting {
  const char* title;
  // Names the profile field that the slider edits, so a new setting needs only another entry of
  // this kind.
  float tuning_profile::*value;
  float min;
  float max;
  float step;
  unit shown;
};

ui::element& add_setting(menu_tuning& tuning, ui::parent sheet, const setting& each) {
  // A step of 100 revs makes the slider keep to whole numbers. Steps of 0.05 or 0.5 must not, or
  // the values between would be lost.
  const bool whole = each.step >= 1;
  auto& row = theme::slider_row(sheet, each.title, each.min, each.max);
  row.with_steppers(each.step)
      .show_value(each.shown.decimals, each.shown.name, each.shown.scale)
      .slider->whole_numbers(whole);
  tuning.bind(*row.slider, each.value);
  return row;
}

// Registers the screen before the sheet, which needs its root, and puts the advice above the rows
// that the caller adds to the returned sheet.
theme::sheet_view& add_settings_sheet(menu_prep& menu, menu_state state, std::string title,
                                      std::string advice) {
  add_studio_screen(menu, state);
  auto& sheet = add_studio_sheet(menu, state, std::move(title), settings_width);
  theme::paragraph(sheet, std::move(advice), theme::styles::note);
  return sheet;
}

void build_prop(menu_prep& menu, menu_tuning& tuning) {
  auto& sheet = add_settings_sheet(menu, prep_boat_tuning_prop, "PROP",
                                   "Shape the blades, and watch them change on the stand.");
  add_setting(tuning, sheet, {"PITCH", &tuning_profile::prop_pitch, 0, 1, 0.05f, share});
  add_setting(tuning, sheet, {"RAKE", &tuning_profile::prop_rake, 0, 1, 0.05f, share});
  add_setting(tuning, sheet, {"DIAMETER", &tuning_profile::prop_diameter, 0, 1, 0.05f, share});
  // The shaft is the one setting whose row is kept, so that menu_tuning can reach the whole row
  // and not just its slider.
  tuning.shaft_row = &add_setting(
      tuning, sheet, {"SHAFT", &tuning_profile::prop_shaft_angle, 0, 10, 0.5f, degrees});
}

void build_launch(menu_prep& menu, menu_tuning& tuning) {
  auto& sheet = add_settings_sheet(
      menu, prep_boat_tuning_launch, "LAUNCH",
      "The revs held in neutral, those that light the shift lamp, and the limiter's.");
  add_setting(tuning, sheet, {"LAUNCH RPM", &tuning_profile::rpm_launch, 1000, 9000, 100, revs});
  add_setting(tuning, sheet,
              {"SHIFT LIGHT", &tuning_profile::rpm_shift_light, 2000, 10000, 100, revs});
  add_setting(tuning, sheet, {"REV LIMIT", &tuning_profile::rpm_rev_limit, 3000, 10000, 100, revs});
}

void add_legend(tuning_charts& charts, ui::element& bank) {
  auto& legend = theme::column(bank).width(184).padding({0, 48, 0, 0});
  charts.description_upper = &theme::text(legend, "", theme::styles::caption);
  theme::spacer(legend);
  charts.label_unit =
      &theme::text(legend, "", theme::styles::heading.colored(theme::palette::water))
           .tag_chip(theme::palette::chips, theme::palette::text);
  theme::spacer(legend);
  charts.description_lower = &theme::text(legend, "", theme::styles::caption).height(56);
  charts.label_index = &theme::text(legend, "", theme::styles::caption)
                            .tag_chip(theme::palette::chips, theme::palette::text);
}

// Widgets stack in the order they are added: value, plus, slider, minus, index. The slider thus
// stands between its two nudge buttons, with the plus above it.
void add_point(tuning_charts& charts, ui::element& bank, std::size_t point) {
  auto& column = theme::column(bank, 4).align_items(theme::align::center).grow();
  const std::string name = fmt::format("point_{}", point);
  // The outer lambda borrows the column and the name because it runs only within this call. The
  // tap handler lives on, so it copies point and way. For point 3 the buttons are named "point_3
  // +" and "point_3 -".
  const auto add_nudge = [&](const char* icon, const char* sign, float way) {
    theme::icon_button(column, icon).named(name + sign).on_tap([&charts, point, way] {
      charts.nudge(point, way);
    });
  };

  // at() checks the index, and the reference leads into the charts' own array, so the assignments
  // below fill the slot for good.
  tuning_charts::data_slider& made = charts.sliders.at(point);
  made.root = &column;
  made.value = &theme::text(column, "", theme::styles::number);
  add_nudge("icon_plus", " +", 1);
  made.slider = &theme::slider(column, name).size(theme::touch_size, curve_height);
  // Dragging sends the new value itself, while the nudge buttons send only a direction of 1 or -1.
  made.slider->on_change(
      [&charts, point](float value) { charts.update_tuning_chart(point, value); });
  add_nudge("icon_minus", " -", -1);
  made.index = &theme::text(column, "", theme::styles::caption);
}

tuning_charts& build_charts(menu_prep& menu) {
  auto& screen = theme::screen(menu.object(), "tuning_charts");
  auto& sheet = theme::sheet(screen, "CURVE", {.side = theme::side::bottom});
  for (const menu_state state :
       {prep_boat_tuning_boost, prep_boat_tuning_fuel, prep_boat_tuning_transmission,
        prep_boat_tuning_timing, prep_boat_tuning_nos}) {
    // All five states point at one root and one sheet, so a change made to the sheet for one curve
    // is there for the others too. This is why add_studio_screen, which makes a screen per state,
    // is not used.
    menu.panels[state] = {.root = &screen.object(), .sheet = &sheet, .sheet_below = true};
  }

  auto& charts = screen.object().add<tuning_charts>();
  charts.title = sheet.title;
  theme::button(*sheet.header, theme::looks::ghost, "RESET", "icon_undo").on_tap([&charts] {
    charts.toggle_reset();
  });
  auto& bank = theme::row(sheet).stretch_items();
  add_legend(charts, bank);
  // The number of columns follows the size of the sliders array, so points and widgets cannot get
  // out of step.
  for (std::size_t point = 0; point < charts.sliders.size(); ++point) {
    add_point(charts, bank, point);
  }
  return charts;
}

}  // namespace

void build_tuning_screens(menu_prep& menu) {
  auto& tuning = menu.object().add<menu_tuning>();
  menu.menu_tuning = &tuning;
  build_prop(menu, tuning);
  build_launch(menu, tuning);
  tuning.tuning_charts = &build_charts(menu);
}

}  // namespace kelvara
