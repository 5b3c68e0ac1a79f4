/*
 * Builds the dealership screen where the player picks a boat class: one tab and one panel for each
 * boat family, with the classes on offer and, below them, a row that leads to the warehouse. The
 * two tables supply keys and wording, while dealership_categories decides which classes appear.
 * Class tiles, class rows and warehouse rows all pass a key to toggle_classification, and the tabs
 * switch family through the shop's own methods.
 */
#include "engine/core/text.h"
#include "garage/prep/dealership_categories.h"
#include "garage/prep/menu_dealership.h"
#include "garage/prep/menu_prep.h"
#include "scenes/garage/garage.h"
#include "scenes/theme/theme.h"
#include "scenes/workshop/workshop.h"

namespace kelvara {
namespace {

// Wording for one class; the key must equal that of a dealership category.
struct class_tile {
  std::string_view key;
  const char* title;
  const char* pitch;
};

// The drag classes carry key art; the others are listed.
constexpr std::array<class_tile, 11> class_tiles{{
    {"river_racer", "RIVER RACER", "PWC: where careers begin"},
    {"modifier_eliminator", "ELIMINATOR", "ELM: small-block V8s"},
    {"pro_modified", "PRO MODIFIED", "PRO: methanol capsules"},
    {"sorvex_hydro", "SORVEX HYDRO", "SX: nitro, and 300 mph"},
    {"groupA", "GROUP A", "GPA: jet boats through the gates"},
    {"super", "SUPER", "SPR: the fastest jets on a channel"},
    {"inshore_modified", "INSHORE MODIFIED", "IMD: buoys on a sheltered course"},
    {"inshore_pro", "INSHORE PRO", "IPR: catamarans lap by lap"},
    {"outshore_modified", "OUTSHORE MODIFIED", "OMD: open water and long legs"},
    {"outshore_pro", "OUTSHORE PRO", "OPR: big twins in the swell"},
    {"unlimited_hydro", "UNLIMITED HYDRO", "UH: turbines on a loop"},
}};

struct family_look {
  boat_family family;
  std::string_view warehouse_key;
  const char* tab;
  std::string_view tab_name;
};

// One row for each family. A missing row would still compile and leave a null tab title, so a
// larger family_count needs a new row here.
constexpr std::array<family_look, family_count> family_looks{{
    {boat_family::drag, "stored_drag", "DRAG", "shop_drag"},
    {boat_family::jetsprint, "stored_jetsprint", "JETSPRINT", "shop_jetsprint"},
    {boat_family::circle, "stored_circle", "CIRCUIT", "shop_circle"},
}};

void add_class(menu_dealership& shop, ui::parent list, const dealership_category& category) {
  // The result is used at once, so every category that isn't stored needs a row in class_tiles.
  // For the key "super" the search yields the row titled SUPER.
  const class_tile& each = *std::ranges::find(class_tiles, category.key, &class_tile::key);
  if (category.drag_class) {
    shop.family_views.at(static_cast<std::size_t>(category.family))
        .sold_in.push_back(*category.drag_class);
  }
  const auto tap = [&shop, key = category.key] { shop.toggle_classification(key); };
  if (category.family == boat_family::drag) {
    auto& tile = theme::tile(list, each.title, fmt::format("class_{}", each.key), each.pitch);
    tile.named(std::string{each.key}).silent().on_tap(tap);
    tile.picture->size(248, 200).set_color(engine::colors::white);
    return;
  }
  auto& row = theme::list_row(list, each.title, "icon_boat", each.pitch);
  row.named(std::string{each.key}).silent().on_tap(tap);
  // Listed rows keep their value label beside the class, so that a count can be written there
  // later. This needs drag_class to be set for listed categories too, whatever its name suggests.
  shop.class_counts.push_back({*category.drag_class, row.value});
}

void build_family(menu_dealership& shop, ui::parent sheet, const family_look& look) {
  auto& panel = theme::column(sheet).named(fmt::format("shop_category_{}", look.tab_name));
  shop.shop_category_families.at(static_cast<std::size_t>(look.family)) = &panel.object();
  const bool drawn = look.family == boat_family::drag;
  auto& classes = theme::grid(panel, drawn ? drag_class_count : 2, theme::spacing);
  for (const dealership_category& category : dealership_categories()) {
    // Stored categories get no tile or row of their own; the warehouse row below leads to them
    // through its own key.
    if (category.family == look.family && !category.stored()) {
      add_class(shop, classes, category);
    }
  }
  // The drag classes are always on show, each with its own art; a listed family with nothing on
  // sale shows one notice in place of its list.
  if (!drawn) {
    menu_dealership::family_view& view =
        shop.family_views.at(static_cast<std::size_t>(look.family));
    view.classes = &classes.object();
    view.none_on_sale =
        &theme::empty_state(panel, "icon_boat",
                            fmt::format("No {} boats are on sale. Any that you stored wait in the "
                                        "warehouse below.",
                                        engine::to_lower(family_name(look.family))))
             .object();
    // Starts hidden, so the list is what shows until the view is told otherwise.
    view.none_on_sale->set_active(false);
  }
  theme::menu_row(panel, "WAREHOUSE", "icon_storage",
                  fmt::format("Bring back a {} boat that you stored",
                              engine::to_lower(family_name(look.family))))
      .named(std::string{look.warehouse_key})
      .silent()
      .on_tap([&shop, key = look.warehouse_key] { shop.toggle_classification(key); });
}

}  // namespace

void build_class_chooser(menu_prep& menu) {
  menu_dealership& shop = *menu.dealership;
  auto& screen = add_studio_screen(menu, menu_state::prep_shop_category);
  auto& sheet = theme::sheet(screen, "DEALERSHIP", {.side = theme::side::center, .width = 1180});
  auto& tabs = theme::tabs(sheet);
  for (const family_look& look : family_looks) {
    const auto family = static_cast<std::size_t>(look.family);
    shop.family_tabs.at(family) =
        &tabs.tab(look.tab).named(std::string{look.tab_name}).on_tap([&shop, look] {
          // Without a default case, a compiler that checks enum switches can point out a family
          // that has no tab action.
          switch (look.family) {
            case boat_family::drag:
              return shop.toggle_shop_drag();
            case boat_family::jetsprint:
              return shop.toggle_shop_jetsprint();
            case boat_family::circle:
              return shop.toggle_shop_circle();
          }
        });
    build_family(shop, sheet, look);
  }
  // Opens the drag family first. The call comes last because the tabs, panels and views are all
  // stored by then.
  shop.toggle_shop_drag();
}

}  // namespace kelvara
