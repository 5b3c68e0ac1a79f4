/*
 * Builds the widgets of the garage menu and hands pointers to them to a menu_garage, which sits on
 * the screen's own object. Taps go to the garage for moving between bays, to the menu or the HUD
 * for the other actions. The way back is one event: when the garage reports a changed bay, the
 * menu reloads what it shows. The halls and the TV have to be built first, as the panel listens to
 * the garage and its TV button holds the set's menu.
 */
#include "boat_model/license.h"
#include "framework/game_manager.h"
#include "framework/ui_hud.h"
#include "garage/home/garage.h"
#include "garage/home/license_viewer.h"
#include "garage/home/menu_garage.h"
#include "garage/prep/menu_prep.h"
#include "garage/tv/menu_tv.h"
#include "scenes/garage/garage.h"
#include "scenes/online/online.h"
#include "scenes/theme/theme.h"

namespace kelvara {
namespace {

namespace ui = engine::ui;

void add_bay_controls(garage& home, menu_garage& menu, ui::element& area) {
  theme::icon_button(area, "icon_chevron_left")
      .named("previous_bay")
      .at(ui::anchor::left)
      .shortcut(engine::key::left)
      .silent()
      .on_tap([&home] { home.toggle_left(); });
  theme::icon_button(area, "icon_chevron_right")
      .named("next_bay")
      .at(ui::anchor::right)
      .shortcut(engine::key::right)
      .silent()
      .on_tap([&home] { home.toggle_right(); });
  // The title starts empty and is written through this pointer, so the arrows don't touch it
  // themselves.
  menu.bay_title = &theme::text(area, "", theme::styles::title.outlined()).at(ui::anchor::top_left);
}

// The row goes into boat_controls as a single entry, so one switch covers its four buttons. The
// TV, jukebox and dealership buttons stay out of that list and have fields of their own.
void add_boat_controls(stage& stage, menu_garage& menu, ui::element& bar) {
  ui_hud& hud = stage.hud;
  auto& buttons = theme::row(bar);
  menu.boat_controls.push_back(&buttons.object());
  // menu_prep is read from the HUD at the tap and not captured here, because build_garage sets it
  // later, in build_studio_panels.
  theme::secondary_button(buttons, "SELL", "icon_sell").named("sell").on_tap([&hud] {
    hud.menu_prep->toggle_sell_boat();
  });
  auto& repair = theme::secondary_button(buttons, "REPAIR", "icon_repair").named("repair").silent();
  repair.on_tap([&hud] { hud.switch_menu("repair"); });
  menu.button_repair_exclamation = &theme::badge(repair, "!", theme::palette::danger)
                                        .at(ui::anchor::top_right, {0, 12})
                                        .object();
  theme::secondary_button(buttons, "BOAT", "icon_wrench").named("boat").on_tap([&menu] {
    menu.toggle_boat();
  });
  theme::primary_button(buttons, "RACE", "icon_flag").named("race").on_tap([&menu] {
    menu.toggle_race();
  });
}

}  // namespace

license_viewer& build_license_tile(scene_object& parent) {
  auto& tile = theme::row(parent, theme::spacing)
                   .named("license_tile")
                   .padding({theme::spacing, theme::gap})
                   .background(theme::shapes::panel)
                   .block_input();
  // The viewer lives on the tile's own object, so a caller can place or hide the whole tile
  // through the returned reference.
  auto& viewer = tile.object().add<license_viewer>();
  theme::icon(tile, "icon_license", 40, theme::palette::water);

  auto& lines = theme::column(tile, 2).grow();
  viewer.class_type = &theme::text(lines, "", theme::styles::heading);
  auto& shelf = theme::row(lines, 2);
  // Each star gets a backing icon with a coloured trophy as its child. Only the child goes into
  // trophies, so hiding entry i leaves its empty place on the shelf.
  for (int i = 0; i < license::max_stars; ++i) {
    auto& place = theme::icon(shelf, "icon_trophy", 22, theme::palette::raised);
    viewer.trophies.push_back(
        &theme::icon(place, "icon_trophy", 22, theme::palette::gems).object());
  }

  // The action is captured by value because it is a parameter that ends with this call, while the
  // viewer outlives it on the tile.
  const auto add_button = [&](const char* name, const char* icon,
                              void (license_viewer::*action)()) {
    return &theme::icon_button(tile, icon)
                .named(name)
                .on_tap([&viewer, action] { (viewer.*action)(); })
                .object();
  };
  // This button's object is not kept, unlike the three below, which the viewer can reach through
  // its fields.
  add_button("license_rules", "icon_info", &license_viewer::toggle_view_rules);
  viewer.button_change = add_button("license_change", "icon_swap", &license_viewer::toggle_change);
  viewer.button_switch = add_button("license_switch", "icon_check", &license_viewer::toggle_switch);
  viewer.button_test = add_button("license_test", "icon_timer", &license_viewer::toggle_test);
  viewer.button_selected = &theme::badge(tile, "SELECTED").object();
  return viewer;
}

void build_garage_panel(stage& stage, menu_tv& tv) {
  auto& screen = theme::screen(stage.panels, "garage_panel").hide();
  auto& menu = screen.object().add<menu_garage>();
  stage.hud.menu_garage = &menu;
  stage.hud.panels.push_back(&screen.object());
  // The listener refers to the menu and is not removed here, so the menu must live as long as the
  // garage raises this event.
  stage.game.garage->EVENT_bay_changed.listen([&menu] { menu.load_metadata(); });

  auto& area = theme::safe_area(screen);
  add_bay_controls(*stage.game.garage, menu, area);
  menu.license_viewer = &build_license_tile(area.object());
  // The tile is built without an anchor, and its place is chosen here by the caller.
  menu.license_viewer->object().get<ui::element>()->at(ui::anchor::bottom_left);
  menu.boat_controls.push_back(&menu.license_viewer->object());
  menu.boat_controls.push_back(&build_boat_show_button(area, menu));

  auto& bar = theme::action_bar(screen);
  add_boat_controls(stage, menu, bar);
  menu.button_tv = &theme::secondary_button(bar, "WATCH TV", "icon_tv")
                        .named("tv")
                        .on_tap([&tv, &hud = stage.hud] {
                          // The menus go off before the TV loads. Its screen is in hud.panels as
                          // well, so keep this order.
                          hud.turn_off_menus();
                          tv.load_metadata();
                        })
                        .object();
  menu.button_jukebox = &theme::primary_button(bar, "JUKEBOX", "icon_music")
                             .named("jukebox")
                             .silent()
                             .on_tap([&menu] { menu.toggle_jukebox(); })
                             .object();
  // Calls the same handler as the BOAT button, and the tap passes nothing that tells the two
  // apart.
  menu.button_dealership = &theme::primary_button(bar, "DEALERSHIP", "icon_shop")
                                .named("dealership")
                                .on_tap([&menu] { menu.toggle_boat(); })
                                .object();
}

}  // namespace kelvara
