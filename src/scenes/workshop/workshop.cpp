/*
 * Runs the builders of the workshop's screens and holds the helpers they share. A studio screen is
 * built in two steps that meet in menu.panels: add_studio_screen stores the root for a state, and
 * add_studio_sheet finds it there and adds the sheet. The hud's menu_prep must be set before
 * build_workshop is called.
 */
#include "scenes/workshop/workshop.h"

#include "framework/ui_hud.h"
#include "framework/widgets/guage.h"
#include "garage/prep/menu_prep.h"
#include "garage/repair/engine_failure_display.h"

namespace kelvara {

void build_workshop(stage& stage) {
  menu_prep& menu = *stage.hud.menu_prep;
  build_part_window(menu);
  build_category_lists(stage);
  build_tuning_screens(menu);
  build_dyno(stage);
  build_level_window(menu);
  build_repair_screens(stage);
}

engine_failure_display& add_failure_risk(ui::parent parent) {
  auto& line = theme::row(parent).height(32);
  theme::text(line, "ENGINE FAILURE RISK", theme::styles::caption).grow();
  // The component lives on the row's object, so it goes away together with the badge it points to.
  auto& display = line.object().add<engine_failure_display>();
  display.value = &theme::badge(line, "", theme::palette::cash);
  return display;
}

guage& add_guage(ui::parent parent, std::string title, std::string_view icon) {
  auto& row = theme::gauge_row(parent, std::move(title), icon).grow();
  auto& gauge = row.object().add<guage>();
  gauge.title = row.title;
  gauge.value = row.value;
  gauge.bar_primary = row.bar_primary;
  return gauge;
}

ui::element& add_studio_screen(menu_prep& menu, menu_state state) {
  auto& screen = theme::screen(menu.object(), std::string{name_of(state)});
  // The index operator makes the entry if the state has none yet.
  menu.panels[state].root = &screen.object();
  return screen;
}

theme::sheet_view& add_studio_sheet(menu_prep& menu, menu_state state, std::string title,
                                    float width, float height) {
  // at() throws if no screen was added for this state, so a wrong order of calls shows up at once
  // instead of leaving an entry without a root.
  auto& sheet = theme::sheet(*menu.panels.at(state).root, std::move(title),
                             {.side = theme::side::left, .width = width, .height = height});
  menu.panels.at(state).sheet = &sheet;
  return sheet;
}

}  // namespace kelvara
