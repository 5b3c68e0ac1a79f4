/*
 * Fills the workshop with its menus: the main boat list, the lists of part shelves and the tuning
 * list. Rows made by `add_link` switch the HUD to another menu state, and rows made by
 * `add_shelves` open a category in the part shop. The HUD's `menu_prep` and that menu's
 * `part_shop` must be set before `build_category_lists` runs, as both are dereferenced while
 * building.
 */
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "garage/custom/zu_custom.h"
#include "garage/editor/customize.h"
#include "garage/prep/menu_prep.h"
#include "garage/shop/part_shop.h"
#include "garage/shop/shop_category.h"
#include "garage/tuning/config_panel.h"
#include "garage/tuning/tuning_dyno.h"
#include "scenes/workshop/workshop.h"

namespace kelvara {
namespace {

using enum menu_state;

constexpr float list_width = 320;

// By default the sheet ends where its rows do; pass `ui::automatic` for one that runs the screen's
// height.
theme::sheet_view& add_list(menu_prep& menu, menu_state state, std::string title,
                            float height = theme::hug) {
  add_studio_screen(menu, state);
  return add_studio_sheet(menu, state, std::move(title), list_width, height);
}

void add_link(ui::parent list, menu_state state, std::string title, std::string_view icon,
              std::string subtitle = {}) {
  // The handler keeps its own copy of `state` and looks up the HUD and the state's name only when
  // tapped, so a link may be built before the screen it leads to.
  theme::menu_row(list, std::move(title), icon, std::move(subtitle)).silent().on_tap([state] {
    ui_hud::instance->switch_menu(name_of(state));
  });
}

// The handlers outlive this call. They keep a reference to `shop`, which must live as long as the
// rows, and a view of each id, so pass string literals and not temporary strings.
void add_shelves(ui::parent list, part_shop& shop, std::initializer_list<std::string_view> ids) {
  for (const std::string_view id : ids) {
    // Each id has to be one that `find_shop_category` knows, because the result is dereferenced at
    // once.
    const shop_category& shelf = *find_shop_category(id);
    theme::menu_row(list, std::string{shelf.title}, shelf.icon)
        .named(fmt::format("shop_{}", id))
        .silent()
        .on_tap([&shop, id] { shop.load_part_selection(id); });
  }
}

// Does not use `add_list`, because it needs the screen itself to hang the config panel and the
// action bar on.
void build_boat_list(menu_prep& menu, ui_hud& hud) {
  auto& screen = add_studio_screen(menu, prep_boat);
  auto& list = theme::sheet(screen, "WORKSHOP",
                            {.side = theme::side::left, .width = list_width, .height = theme::hug});
  add_link(list, prep_boat_category_upgrade, "UPGRADE", "icon_boat", "Drive, gears and hull");
  theme::menu_row(list, "ENGINE", "icon_engine", "Lift it out and build it")
      .named("engine")
      .silent()
      .on_tap([&menu] { menu.toggle_engine(); });
  add_link(list, prep_boat_tuning, "TUNING", "icon_tuning", "Find the last tenth");
  theme::menu_row(list, "CUSTOMIZE", "icon_paint", "Paint, name and flag")
      .named("customize")
      .silent()
      .on_tap([] { zu::core->custom->editor->load_custom_profile(); });
  add_link(list, prep_level_window, "LEVELS", "icon_level_up", "Spend the boat's XP");
  theme::menu_row(list, "STORE", "icon_storage", "To the warehouse")
      .named("store_boat")
      .on_tap([&menu] { menu.toggle_storage(); });

  menu.config_panel = &add_config_panel(screen);
  // `update_boat` is a static member, so the listener is not tied to this `menu`.
  menu.config_panel->EVENT_config_change_callback.listen(menu_prep::update_boat);

  auto& bar = theme::action_bar(screen);
  auto& dyno = theme::secondary_button(bar, "DYNO", "icon_dyno")
                   .named("dyno")
                   .silent()
                   .on_tap(tuning_dyno::toggle_dyno);
  // A pull costs nothing, and the badge says so.
  theme::badge(dyno, "FREE", theme::palette::cash);
  // Added after the dyno button because the primary one goes last. It calls `back()` rather than
  // switching to a named state as the links do.
  theme::primary_button(bar, "GARAGE", "icon_garage").named("to_garage").silent().on_tap([&hud] {
    hud.back();
  });
}

void build_shop_lists(menu_prep& menu) {
  part_shop& shop = *menu.part_shop;
  // Nine shelves are the longest list here, so this sheet takes the full height and its rows
  // scroll. The shorter lists hug their rows and have no scroll view.
  auto& boat = add_list(menu, prep_boat_category_upgrade, "BOAT", ui::automatic);
  add_shelves(theme::sheet_list(boat), shop,
              {"propulsion", "propeller", "transmission", "weight", "wing", "fuel", "nos",
               "odometer", "horn"});

  // Mixes both kinds of row: BLOCK and HEAD lead to the two lists built below, while the other
  // four open the shop directly.
  auto& engine = add_list(menu, prep_boat_category_engine, "ENGINE");
  add_link(engine, prep_boat_category_engine_block, "BLOCK", "icon_engine", "Crank, rods, pistons");
  add_link(engine, prep_boat_category_engine_head, "HEAD", "icon_engine_head", "Cams and valves");
  add_shelves(engine, shop, {"intake", "exhaust", "configuration", "tuning"});

  add_shelves(add_list(menu, prep_boat_category_engine_block, "BLOCK"), shop,
              {"block", "crank", "rod", "piston", "flywheel"});
  add_shelves(add_list(menu, prep_boat_category_engine_head, "HEAD"), shop,
              {"cylinder_head", "lobe", "valve", "spark_plug"});
}

// Holds links only: each row switches to the state for one setting. The TUNING row of the boat
// list leads here.
void build_tuning_list(menu_prep& menu) {
  auto& list = add_list(menu, prep_boat_tuning, "TUNING");
  add_link(list, prep_boat_tuning_prop, "PROP", "icon_propeller", "Pitch, rake and size");
  add_link(list, prep_boat_tuning_launch, "LAUNCH", "icon_light_tree", "Rev limits, shift light");
  add_link(list, prep_boat_tuning_transmission, "GEARS", "icon_gear", "Each gear's ratio");
  add_link(list, prep_boat_tuning_boost, "BOOST", "icon_turbo", "Pressure by rpm");
  add_link(list, prep_boat_tuning_fuel, "FUEL", "icon_fuel", "Mixture by rpm");
  add_link(list, prep_boat_tuning_timing, "TIMING", "icon_sparkplug", "Spark by rpm");
  add_link(list, prep_boat_tuning_nos, "NOS", "icon_nos", "Shot by rpm");
}

}  // namespace

void build_category_lists(stage& stage) {
  menu_prep& menu = *stage.hud.menu_prep;
  // Takes the HUD as well, for its GARAGE button; links in the other lists find it through
  // `ui_hud::instance` when tapped.
  build_boat_list(menu, stage.hud);
  build_shop_lists(menu);
  build_tuning_list(menu);
}

}  // namespace kelvara
