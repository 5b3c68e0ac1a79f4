/*
 * Puts a sheet of setup slots on a screen and attaches a config_panel component to the sheet's own
 * object. Two rows of lettered buttons, one row per slot kind, send each tap back to the panel
 * with its kind and index. The gauges, the failure risk and the dial-in figure are only handed
 * over as pointers; no values are written to them here.
 */
#include "garage/tuning/config_panel.h"

#include "scenes/workshop/workshop.h"

namespace kelvara {
namespace {

constexpr float panel_width = 344;
constexpr float slot_width = 68;

config_panel::slot_buttons add_slots(config_panel& panel, ui::parent sheet,
                                     config_panel::slot_kind kind, const std::string& title) {
  auto& line = theme::row(sheet, 0);
  theme::text(line, title, theme::styles::caption).grow();
  config_panel::slot_buttons buttons{};
  for (int index = 0; index < setup_count; ++index) {
    // Index 0 gives A and 1 gives B, so the second engine button is named "ENGINE B".
    const std::string letter(1, static_cast<char>('A' + index));
    // The handler copies kind and index, which are gone when the loop ends, but refers to the
    // panel, which must outlive the button.
    buttons.at(index) = &theme::secondary_button(line, letter, "icon_lock")
                             .named(fmt::format("{} {}", title, letter))
                             .width(slot_width)
                             .padding(0)
                             .on_tap([&panel, kind, index] { panel.toggle_config(kind, index); });
  }
  return buttons;
}

}  // namespace

config_panel& add_config_panel(ui::element& screen) {
  auto& sheet = theme::sheet(screen, "SETUP", {.width = panel_width, .height = theme::hug});
  auto& panel = sheet.object().add<config_panel>();
  panel.warning = &theme::badge(*sheet.header, "NEEDS A DYNO RUN", theme::palette::gems);
  panel.buttons_engine = add_slots(panel, sheet, config_panel::slot_kind::engine, "ENGINE");
  panel.buttons_tuning = add_slots(panel, sheet, config_panel::slot_kind::tuning, "TUNING");
  panel.buy = &theme::paragraph(sheet, "Tap a lock to buy a slot: 50 gems.", theme::styles::note);
  panel.guage_torque = &add_guage(sheet, "TORQUE");
  panel.guage_horsepower = &add_guage(sheet, "HORSEPOWER");
  panel.guage_rpm = &add_guage(sheet, "RPM");
  panel.engine_failure_display = &add_failure_risk(sheet);
  panel.dial_in_time = theme::list_row(sheet, "DIAL-IN", "icon_timer")
                           .named("setup_dial_in")
                           .on_tap([&panel] { panel.toggle_dial_in(); })
                           .value;
  return panel;
}

}  // namespace kelvara
