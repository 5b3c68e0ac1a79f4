/*
 * Builds two sample screens out of the theme's controls, filled with fixed figures, for tests to
 * measure and tap. Each helper adds one bar or sheet to the parent it is given, and the two public
 * functions put these together and return the root. No tap handlers are attached here, so a
 * control responds only as the theme itself makes it. Some names and starting values are relied on
 * by the theme's tests, which look controls up by their captions.
 */
#include "scenes/theme_gallery.h"

#include "scenes/theme/theme.h"

namespace kelvara::testing {
namespace {

using namespace theme;

void add_top_bar(ui::element& root, std::string title) {
  auto& bar = top_bar(root);
  chip(bar, "currency_cash", "125,400", engine::colors::white);
  chip(bar, "currency_gem", "38", engine::colors::white);
  chip(bar, "currency_chip", "7", engine::colors::white);
  back_button(root);
  screen_title(root, std::move(title));
}

void add_repair_sheet(ui::element& root) {
  auto& repair = sheet(root, "REPAIR", {.side = side::left});
  close_button(*repair.header);
  auto& hull = gauge_row(repair, "HULL", "icon_boat");
  hull.value->set_text("82%");
  // Bars take a fraction from 0 to 1. The text and the bar are set separately, so 82% and 0.82
  // have to be changed together.
  hull.bar_primary->set_fill_amount(0.82f);
  auto& power = gauge_row(repair, "HORSEPOWER", "icon_engine");
  power.value->set_text("1,240");
  power.bar_primary->set_fill_amount(0.45f);
  power.bar_secondary->set_fill_amount(0.6f);

  header(repair, "ENGINE PARTS");
  auto& parts = scroll_list(repair);
  list_row(parts, "Crankshaft", "icon_crank", "Forged steel").value->set_text("$1,200");
  // set_selected hands back the row, so the badge goes on the row itself and shows beside its
  // selected look.
  badge(list_row(parts, "Exhaust", "icon_exhaust", "Zoomie headers").set_selected(true), "FITTED");
  menu_row(parts, "Fuel system", "icon_fuel");
  list_row(parts, "Nitrous", "icon_lock", "Needs level 12").set_interactable(false);
  menu_row(parts, "Flywheel", "icon_flywheel", "Lightened");
  price_button(repair.footer(), "REPAIR ALL").grow().price->set_text("4,850");
}

void add_tuning_sheet(ui::element& root) {
  auto& tuning = sheet(root, "TUNING", {.width = 480, .height = hug});
  badge(*tuning.header, "PRO MOD", palette::gems);
  // Tests find these tabs by caption and expect PROP to be unselected once LAUNCH is tapped.
  auto& pages = tabs(tuning);
  for (const char* name : {"PROP", "LAUNCH", "BOOST"}) {
    pages.tab(name);
  }
  // The value starts at 28 within 10 to 40, shows one decimal and steps by 0.5, so one tap on its
  // plus button reads 28.5. A test expects exactly that figure.
  slider_row(tuning, "PITCH", 10, 40).show_value(1).with_steppers(0.5f).slider->set_value(28);
  slider_row(tuning, "RAKE", 0, 30).show_value(0, "°").slider->set_value(8);
  toggle_row(tuning, "AUTO SHIFT", "icon_gear").set_on_silently(true);
  // Left off, unlike the switch above, because a test taps it once and expects it to be on.
  toggle_row(tuning, "MUSIC", "icon_music");
  stepper_row(tuning, "QUALITY", "High");
  input_field(tuning, "boat name", "Name your boat");
}

// Both this sheet and the paint sheet are placed in the flow of the row they share: this one is
// 440 wide and the other grows into what is left.
void add_dyno_sheet(ui::element& columns) {
  auto& dyno = sheet(columns, "DYNO", {.side = side::in_flow, .width = 440});
  auto& figures = row(dyno);
  stat(figures, "PEAK HP", "1,240").grow();
  stat(figures, "TORQUE", "986").grow();
  text(figures, "6.482", styles::timer);
  auto& chart = line_chart(dyno, {"Torque", "Horsepower"}, 10000);
  // Eleven points from 0 to 10000 rpm. The sine's argument ends at about 2.78, short of pi, so
  // torque stays positive after its peak near 5650 rpm. Horsepower is torque times rpm over 5252,
  // the usual conversion from pound-feet: at 6000 rpm, about 981 gives 1121. Set 0 is torque and
  // set 1 horsepower, in the order of the names passed above.
  for (float rpm = 0; rpm <= 10000; rpm += 1000) {
    const float torque = 986 * std::sin(rpm / 3600);
    chart.data_sets[0].entries.emplace_back(rpm, torque);
    chart.data_sets[1].entries.emplace_back(rpm, torque * rpm / 5252);
  }
  value_row(dyno, "Reaction time", "0.041");
  divider(dyno);
  paragraph(dyno,
            "Hold the <b>throttle</b> until the needle reaches the "
            "<color=#FF3B47>red line</color>, then shift up.");
  progress_bar(dyno).set_fill_amount(0.3f);
}

void add_paint_sheet(ui::element& columns) {
  auto& paint = sheet(columns, "PAINT", {.side = side::in_flow, .width = ui::automatic}).grow();
  auto& top = row(paint, spacing).stretch_items();
  color_picker(top, "paint").grow().set_color(palette::action);
  auto& swatches = grid(top, 3, 4);
  for (const color shown : {palette::action, palette::water, palette::cash, palette::gems,
                            palette::chips, palette::ink}) {
    // Marks the swatch that matches the colour given to the picker above, so the two agree.
    swatch_button(swatches, shown).set_selected(shown == palette::action);
  }
  auto& slip = column(top, 0).padding(spacing).background(shapes::paper);
  text(slip, "<b>TIME SLIP</b>\nR/T    0.041\n1/4    6.482\nMPH   181.20", styles::slip);

  auto& strip = scroll_strip(paint);
  for (const char* name : {"chest_basic", "chest_pro", "chest_elite", "trophy_gold", "gold_250"}) {
    tile(strip, "Reward", name, "3 prizes").size(160, 168);
  }
  auto& extras = row(paint).grow();
  secondary_button(extras, "LOCKED", "icon_lock").set_interactable(false);
  button(extras, looks::confirm, "CLAIM");
  price_button(extras, {}, "icon_gem", palette::gems).price->set_text("25");
  badge(extras, "NEW", palette::danger);
  key_hint(extras, "SPACE");
  spinner(extras);
}

}  // namespace

ui::element& build_controls_gallery(ui::parent canvas) {
  auto& root = screen(canvas, "controls");
  add_top_bar(root, "WORKSHOP");
  add_repair_sheet(root);
  add_tuning_sheet(root);
  auto& actions = action_bar(root);
  icon_button(actions, "icon_camera");
  danger_button(actions, "SELL");
  secondary_button(actions, "DYNO", "icon_dyno");
  primary_button(actions, "RACE", "icon_flag");
  return root;
}

ui::element& build_lists_gallery(ui::parent canvas) {
  auto& root = page(canvas, "lists");
  add_top_bar(root, "PREPARATION");
  auto& columns = safe_area(root).row(spacing).stretch_items();
  add_dyno_sheet(columns);
  add_paint_sheet(columns);

  // hide() returns the dialog, so its text and buttons can still be added while it is out of
  // sight.
  auto& question = dialog(root, "SELL THIS BOAT?").hide();
  paragraph(question, "The dealer offers <b>$12,500</b>. Its parts and licences go with it.");
  secondary_button(question.footer(), "NO").grow();
  primary_button(question.footer(), "YES").grow();
  return root;
}

}  // namespace kelvara::testing
