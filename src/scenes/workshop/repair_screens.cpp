/*
 * Builds the garage's repair panel and the pit stop panel, which share their rows but not their
 * prices. add_row makes a gauge, an empty strip for buttons and a pointer for one wear item, and
 * each builder then fills the strip in its own way. The garage sells each repair separately, while
 * the pit stop lists prices and repairs everything with one button. Both screens start hidden and
 * are registered with the hud, and the pit stop also carries a config panel.
 */
#include "engine/core/text.h"
#include "framework/ui_hud.h"
#include "framework/widgets/pointer.h"
#include "garage/repair/menu_quick_repair.h"
#include "garage/repair/menu_repair.h"
#include "garage/repair/repair_category.h"
#include "garage/tuning/config_panel.h"
#include "scenes/workshop/workshop.h"

namespace kelvara {
namespace {

constexpr float repair_width = 520;
constexpr float pit_width = 320;

struct item_look {
  const char* id;
  const char* icon;
};

/// By `wear_item`.
constexpr std::array<item_look, wear_items.size()> item_looks{{
    {"engine", "icon_engine"},
    {"propulsion", "icon_propulsion"},
    {"hull", "icon_boat"},
    {"nos", "icon_nos"},
    {"fuel", "icon_fuel"},
}};

// The enum's value is the index, so the table must keep the enum's order. A value past the end
// makes at() throw instead of reading beyond the table.
const item_look& look_of(wear_item item) {
  return item_looks.at(static_cast<std::size_t>(item));
}

pointer& add_pointer(ui::element& row) {
  auto& line = ui::add<ui::line>(row, "pointer").at(ui::anchor::right, {theme::spacing, 0}).size(0);
  // A line needs a start and an end, so the two points exist from the beginning; where they lie is
  // not decided here.
  line.points.resize(2);
  line.color = theme::palette::water;
  auto& callout = line.object().add<pointer>();
  callout.line = &line;
  callout.circle =
      &ui::add(line, "circle")
           .size(16)
           .background(
               theme::shapes::round(theme::palette::water).outlined(2, theme::palette::text));
  return callout;
}

repair_category& add_row(ui::parent sheet, wear_item item) {
  auto& line = theme::row(sheet, theme::spacing).height(64);
  auto& row = line.object().add<repair_category>();
  row.item = item;
  // The id serves twice: "hull" becomes the title "HULL" here and part of the button name
  // "repair_hull" in add_repair_buttons.
  row.guage = &add_guage(line, engine::to_upper(look_of(item).id), look_of(item).icon);
  row.buttons = &theme::row(line, 0);
  row.pointer = &add_pointer(line);
  return row;
}

// Nitrous and fuel are refills with a fixed gem price and a free alternative. Other items cost
// cash, and their price text is left empty for the menu to write through repair_value.
void add_repair_buttons(menu_repair& menu, repair_category& row) {
  const wear_item item = row.item;
  const bool refill = item == wear_item::nos || item == wear_item::fuel;
  auto& paid = refill ? theme::price_button(*row.buttons, "", "icon_gem", theme::palette::gems)
                      : theme::price_button(*row.buttons, "FIX", "icon_cash", theme::palette::cash);
  paid.named(fmt::format("repair_{}", look_of(item).id)).on_tap([&menu, item] {
    menu.toggle_repair(item);
  });
  // Only cash rows get a repair_value. Code that walks the rows must not expect one on the refill
  // rows, whose price is written once below.
  if (!refill) {
    row.repair_value = paid.price;
    return;
  }
  const int gems = item == wear_item::nos ? menu_repair::nos_gems : menu_repair::fuel_gems;
  paid.price->set_text(std::to_string(gems));
  theme::secondary_button(*row.buttons, "FREE")
      .named(fmt::format("repair_{}_free", look_of(item).id))
      .on_tap([&menu, item] { menu.toggle_repair_free(item); });
}

ui::element& add_screen(stage& stage, std::string name) {
  auto& screen = theme::screen(stage.panels, std::move(name)).hide();
  // The hud gets the screen's object in its list of panels, so a screen made without this helper
  // would be absent from that list.
  stage.hud.panels.push_back(&screen.object());
  return screen;
}

void build_garage_repair(stage& stage) {
  auto& screen = add_screen(stage, "repair_panel");
  auto& menu = screen.object().add<menu_repair>();
  stage.hud.menu_repair = &menu;

  auto& sheet = theme::sheet(
      screen, "REPAIR", {.side = theme::side::left, .width = repair_width, .height = theme::hug});
  menu.sheet = &sheet;
  for (const wear_item item : wear_items) {
    // Rows are stored in the order of wear_items, and the buttons are added after the row because
    // they go into the strip that add_row left empty.
    menu.rows.push_back(&add_row(sheet, item));
    add_repair_buttons(menu, *menu.rows.back());
  }
  theme::divider(sheet);
  auto& countdown = theme::value_row(sheet, "TANK REFILLS IN");
  menu.fuel_time_row = &countdown;
  menu.fuel_time = countdown.value;
  menu.engine_failure_display = &add_failure_risk(sheet);
  menu.button_repair =
      &theme::primary_button(theme::action_bar(screen), "REPAIR ALL", "icon_repair")
           .named("repair_all")
           .on_tap([&menu] { menu.toggle_repair_all(); });
}

void build_quick_repair(stage& stage) {
  auto& screen = add_screen(stage, "quick_repair_panel");
  auto& menu = screen.object().add<menu_quick_repair>();
  stage.hud.menu_quick_repair = &menu;

  auto& sheet = theme::sheet(screen, "PIT STOP",
                             {.side = theme::side::left, .width = pit_width, .height = theme::hug});
  for (const wear_item item : damaged_items) {
    repair_category& row = add_row(sheet, item);
    // The pit stop repairs all at once, so each row only tells what its part would cost.
    row.list_prices = true;
    // In the garage this pointer leads to the text on a button. Here it leads to plain text in the
    // strip, so a price can be written the same way without offering a tap.
    row.repair_value =
        &theme::text(*row.buttons, "", theme::styles::strong.colored(theme::palette::cash));
    menu.rows.push_back(&row);
  }
  auto& repair = theme::price_button(sheet, "REPAIR ALL", "icon_chip", theme::palette::chips);
  repair.named("repair_all").on_tap([&menu] { menu.toggle_repair_all(); });
  repair.price->set_text(std::to_string(menu_quick_repair::repair_chips));
  menu.button_repair = &repair;

  menu.config_panel = &add_config_panel(screen);
  menu.config_panel->is_garage_menu = false;
  // A changed setup can alter the boat, so the menu is told through this callback. The menu must
  // outlive the panel's event, as the handler refers to it.
  menu.config_panel->EVENT_config_change_callback.listen([&menu] { menu.update_boat(); });
  // Escape is a shortcut for this button, so leaving by key or by tap both end in hud.back().
  theme::primary_button(theme::action_bar(screen), "TO THE LINE", "icon_flag")
      .named("to_the_line")
      .shortcut(engine::key::escape)
      .silent()
      .on_tap([&hud = stage.hud] { hud.back(); });
}

}  // namespace

void build_repair_screens(stage& stage) {
  build_garage_repair(stage);
  build_quick_repair(stage);
}

}  // namespace kelvara
