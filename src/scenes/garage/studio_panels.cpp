/*
 * Builds the dealership's view of a boat: a sheet of facts with gauges and build choices, a
 * stepper to the previous or next boat, and a bar of prices. A menu_prep and a menu_dealership
 * share one root object; the widgets fill the dealership's fields and their taps call it. The
 * first points to the second, and that link must be made before the boat view is built.
 */
#include "framework/pools/object_pooler.h"
#include "framework/ui_hud.h"
#include "framework/widgets/guage.h"
#include "garage/prep/menu_dealership.h"
#include "garage/prep/menu_prep.h"
#include "scenes/garage/garage.h"
#include "scenes/theme/theme.h"
#include "scenes/workshop/workshop.h"

namespace kelvara {
namespace {

namespace ui = engine::ui;

// A name's position is the index passed to change_dealership_index, so reordering this list
// changes what the buttons select.
constexpr std::array build_names{"STOCK", "MODIFIED", "PERFECTED", "DIABLO"};

void add_boat_facts(menu_dealership& shop, theme::sheet_view& sheet) {
  shop.shop_info_title = sheet.title;
  auto& rank = theme::row(sheet);
  shop.shop_info_class = &theme::badge(rank, "");
  shop.shop_info_star = &theme::picture(rank).size(110, 22).set_color(theme::palette::gems);
  shop.shop_info_description = &theme::paragraph(sheet, "", theme::styles::note);
  // The loop takes each pointer by reference, so that the new gauge is stored in the shop's own
  // list and not in a copy.
  for (guage*& gauge : shop.shop_info_guages) {
    auto& row = theme::gauge_row(sheet, "");
    gauge = &row.object().add<guage>();
    gauge->title = row.title;
    gauge->bar_primary = row.bar_primary;
  }

  auto& builds = theme::grid(sheet, 2).named("builds");
  shop.shop_build_type = &builds.object();
  // The index is captured by value, which gives each button its own number: PERFECTED passes 2. A
  // reference would outlive the loop variable.
  for (int i = 0; i < std::ssize(build_names); ++i) {
    shop.build_buttons.push_back(
        &theme::secondary_button(builds, build_names.at(i)).silent().on_tap([&shop, i] {
          shop.change_dealership_index(i);
        }));
  }
}

void add_boat_stepper(menu_dealership& shop, ui::element& screen) {
  auto& stepper = theme::row(theme::safe_area(screen), theme::spacing).at(ui::anchor::top_right);
  theme::icon_button(stepper, "icon_chevron_left")
      .named("previous_boat")
      .shortcut(engine::key::left)
      .silent()
      .on_tap([&shop] { shop.toggle_previous_boat(); });
  const auto build_dot = [](scene_object& dot) {
    dot.add<ui::element>().size(12).background(theme::shapes::round(theme::palette::text));
  };
  shop.index_circle =
      &theme::row(stepper).object().add_child("dot").add<objectPooler>(0, build_dot);
  // The pool starts with 0 dots, so it has to be allowed to grow before it can supply one per
  // boat.
  shop.index_circle->shouldExpand = true;
  theme::icon_button(stepper, "icon_chevron_right")
      .named("next_boat")
      .shortcut(engine::key::right)
      .silent()
      .on_tap([&shop] { shop.toggle_next_boat(); });
}

// The four buttons are all built, and their objects are kept so that the shop can choose which to
// show. Price labels are kept apart, so a price can change without a new button.
void add_prices(menu_dealership& shop, ui::element& screen) {
  auto& bar = theme::action_bar(screen);
  auto& gems = theme::price_button(bar, "BUY", "icon_gem", theme::palette::gems).named("buy_gems");
  // Gems are called gold in the code: this button pays with payout_type::gold.
  gems.on_tap([&shop] { shop.toggle_buy_boat(payout_type::gold); });
  shop.shop_button_gold = &gems.object();
  shop.shop_gold = gems.price;

  auto& cash =
      theme::price_button(bar, "BUY", "icon_cash", theme::palette::cash, theme::looks::primary);
  cash.named("buy_cash").on_tap([&shop] { shop.toggle_buy_boat(payout_type::cash); });
  shop.shop_button_cash = &cash.object();
  shop.shop_cash = cash.price;

  auto& locked = theme::price_button(bar, "NEEDS LEVEL", "icon_lock", theme::palette::muted);
  // A notice in the shape of a button: it has no tap handler and takes no input.
  locked.set_interactable(false);
  shop.shop_button_level_requirement = &locked.object();
  shop.shop_level = locked.price;

  shop.shop_button_retrieve = &theme::primary_button(bar, "RETRIEVE", "icon_garage")
                                   .named("retrieve")
                                   .on_tap([&shop] { shop.toggle_retrieve(); })
                                   .object();
}

void build_boat_view(menu_prep& menu) {
  auto& screen = add_studio_screen(menu, menu_state::prep_shop);
  add_boat_facts(*menu.dealership, add_studio_sheet(menu, menu_state::prep_shop, "BOAT"));
  add_boat_stepper(*menu.dealership, screen);
  add_prices(*menu.dealership, screen);
}

}  // namespace

void build_studio_panels(stage& stage) {
  scene_object& root = theme::screen(stage.panels, "studio_panels").hide().object();
  auto& menu = root.add<menu_prep>();
  // Both components sit on the root, so they share its lifetime. build_boat_view dereferences this
  // pointer.
  menu.dealership = &root.add<menu_dealership>();
  stage.hud.menu_prep = &menu;
  stage.hud.panels.push_back(&root);

  build_class_chooser(menu);
  build_boat_view(menu);
}

}  // namespace kelvara
