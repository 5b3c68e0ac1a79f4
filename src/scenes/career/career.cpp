/*
 * Builds the career's screens and connects them to the race manager, the career and the main menu.
 * The license panel and the event menu both start hidden and are registered with the HUD twice: in
 * its list of panels and through a pointer of their own. The event menu's component is made first,
 * and three builders then fill in its members.
 */
#include "scenes/career/career.h"

#include "boat_model/license_group.h"
#include "framework/menus/zu_menu.h"
#include "framework/ui_hud.h"
#include "racing/events/race_career.h"
#include "racing/map/menu_license.h"
#include "racing/race/race_manager.h"
#include "scenes/garage/garage.h"
#include "scenes/theme/theme.h"

namespace kelvara {
namespace {

void build_event_menu(stage& stage) {
  auto& root = theme::screen(stage.panels, "menu_event").block_input().hide();
  stage.hud.panels.push_back(&root.object());
  auto& menu = root.object().add<menu_event>();
  stage.hud.menu_event = &menu;

  build_event_steps(menu, root);
  build_event_board(menu, root);
  build_event_results(stage, menu, root);
  // Walks out of the race first, then returns the menu to the map. The race manager is looked up
  // when the event fires.
  stage.hud.EVENT_toggle_race_quit.listen([&menu] {
    RaceManager::instance->walk_out();
    menu.toggle_return_to_map();
  });
}

}  // namespace

void build_license_panel(stage& stage) {
  auto& root = theme::screen(stage.panels, "menu_license").hide();
  stage.hud.panels.push_back(&root.object());
  auto& menu = root.object().add<menu_license>();
  stage.hud.menu_license = &menu;

  // Along the bottom edge: the garage keeps the boat in view above it.
  auto& sheet = theme::sheet(root, "RACING LICENSES", {.side = theme::side::bottom});
  theme::paragraph(sheet,
                   "Each license has its own four championships. Classified licenses restrict "
                   "your build and pay a quarter more. Pass a timed test to unlock one.",
                   theme::styles::note);
  // Needed here only for the number of licenses of each kind; it is gone when the function
  // returns.
  license_group kinds;
  // Adds one tile per license to the menu's list, so the list ends up as long as that kind's
  // licenses, and returns the grid that holds them.
  const auto add_group = [&](std::vector<license_viewer*>& tiles, std::size_t count) {
    auto& grid = theme::grid(sheet, 2);
    for (std::size_t i = 0; i < count; ++i) {
      tiles.push_back(&build_license_tile(grid.object()));
    }
    return &grid.object();
  };
  menu.group_drag = add_group(menu.license_drag, kinds.license_list_drag.size());
  menu.group_jetsprint = add_group(menu.license_jetsprint, kinds.license_list_jetsprint.size());
  menu.group_circuit = add_group(menu.license_circuit, kinds.license_list_circuit.size());

  auto& chooser = theme::row(sheet, theme::spacing).stretch_items();
  menu.group_type = &chooser.object();
  // The tap handler copies the member pointer, since the parameter is gone by the time of a tap.
  const auto add_kind = [&](const char* name, std::string caption, void (menu_license::*open)()) {
    // The three share the sheet's width, as the license tiles below them do.
    theme::secondary_button(chooser, std::move(caption), "icon_license")
        .named(name)
        .grow()
        .on_tap([&menu, open] { (menu.*open)(); });
  };
  add_kind("kind_drag", "DRAG", &menu_license::toggle_drag);
  add_kind("kind_jetsprint", "JETSPRINT", &menu_license::toggle_jetsprint);
  add_kind("kind_circuit", "CIRCUIT", &menu_license::toggle_circuit);
}

void build_career(stage& stage) {
  build_world_map(stage);
  build_license_panel(stage);
  build_event_menu(stage);
  // The action is handed to the HUD instead of being called here, so that the HUD can leave an
  // event first. The HUD is held by reference and must outlive the listener.
  stage.menu.EVENT_main_menu_secondary.listen([&hud = stage.hud] {
    hud.leave_event_then([] { race_career::current->toggle_quick_race(); });
  });
  stage.menu.EVENT_main_menu_help.listen([&hud = stage.hud] {
    hud.leave_event_then([] { race_career::current->toggle_tutorial(); });
  });
}

}  // namespace kelvara
