/*
 * Builds the store's front page and its page of gem offers, and supplies store_page, the tabbed
 * frame for a department's page. One table of departments feeds both the front page's tiles and
 * the tabs, so the two show the same pages in the same order. Tiles and tabs navigate by passing a
 * department's state to the menu.
 */
#include "engine/core/assets.h"
#include "framework/menus/earn_page.h"
#include "scenes/menus/menus.h"
#include "scenes/theme/theme.h"

namespace kelvara {
namespace {

namespace ui = engine::ui;

// The name serves twice: as the tile's element name and, after "tab_", as the tab's.
struct department {
  zu_menu_state state;
  const char* name;
  const char* title;
  const char* picture;
  const char* pitch;
};

constexpr std::array<department, 3> departments{{
    {zu_menu_state::purchase_chest, "chests", "CHESTS", "chest_elite", "Cash, gems and chips"},
    {zu_menu_state::purchase_blue_chip, "blue_chips", "BLUE CHIPS", "blue_chip_100",
     "Tokens for entry fees"},
    {zu_menu_state::purchase_earn, "earn_gems", "EARN GEMS", "gold_500",
     "Free, for a moment's time"},
}};

void build_front_page(stage& stage) {
  auto& page = menu_page(stage, zu_menu_state::main_menu_store, "store_page", "STORE");
  auto& shelf = theme::row(page, theme::margin).stretch_items();
  for (const department& each : departments) {
    auto& tile = theme::tile(shelf, each.title, each.picture, each.pitch).named(each.name);
    tile.width(360).on_tap([&menu = stage.menu, state = each.state] { menu.open(state); });
    tile.picture->size(280);
  }
}

// Promotions with no address are left out.
std::vector<zu_promotion> load_promotions() {
  std::vector<zu_promotion> promotions;
  for (const auto& entry : engine::assets::load_json("data/links.json")["promotions"].items()) {
    if (const auto link = entry["link"].as<std::string>(); !link.empty()) {
      // The values are matched by position, so their order must follow zu_promotion.
      promotions.push_back({entry["app_name"].as<std::string>(),
                            entry["description"].as<std::string>(), entry["reward"].as<int>(), link,
                            entry["color"].as<color>(), entry["logo"].as<std::string>()});
    }
  }
  return promotions;
}

ui::element& offer_card(ui::element& page, std::string name) {
  return theme::card(page).named(std::move(name)).width(520).padding(theme::margin);
}

void build_earn_page(stage& stage) {
  // What comes back is the area under the tabs, so the earn_page component sits on that element
  // and not on the menu page around it.
  auto& page = store_page(stage, zu_menu_state::purchase_earn, "earn_page");
  auto& earn = page.object().add<earn_page>();
  stage.menu.purchase_earn_gold = &earn;
  earn.promotions = load_promotions();
  // The rating and promotion buttons share this call, which does not say which card was tapped.
  // The capture refers to the component itself, so it stays valid after this function returns.
  const auto take_offer = [&earn] { earn.toggle_offer(); };

  auto& rating = offer_card(page, "tile_rating");
  earn.tile_rating = &rating.object();
  theme::picture(rating, "gold_250").height(240);
  theme::text(rating, "HOW ARE WE DOING?", theme::styles::title).centered();
  theme::paragraph(rating, "Give Kelvara a rating and pocket 5 gems.").centered();
  theme::primary_button(rating, "RATE THE GAME", "icon_star").named("rate").on_tap(take_offer);

  auto& promotion = offer_card(page, "tile_promotion");
  earn.tile_promotion = &promotion.object();
  earn.promotion_bg = &theme::swatch(promotion, theme::palette::water).size(ui::automatic, 240);
  // The logo is a child of the swatch, so it lies on the colored band and not below it.
  earn.promotion_logo = &theme::picture(*earn.promotion_bg);
  earn.promotion_description = &theme::paragraph(promotion).centered();
  // The chain ends at the button's price member, so this points to the price text and not to the
  // button.
  earn.promotion_reward = theme::price_button(promotion, "TAKE A LOOK", "icon_gem",
                                              theme::palette::gems, theme::looks::primary)
                              .named("visit")
                              .on_tap(take_offer)
                              .price;

  auto& invite = offer_card(page, "tile_invite");
  earn.tile_invite = &invite.object();
  theme::picture(invite, "chest_basic").height(240);
  theme::text(invite, "THANKS FOR YOUR SUPPORT", theme::styles::title).centered();
  theme::paragraph(invite, "More gems wait in chests, achievements and championship prizes.")
      .centered();
}

}  // namespace

// Frames a department's page and returns the growing area under the tabs, where the caller adds
// its goods. The tab whose state equals the page's own is drawn selected: for purchase_blue_chip
// that is the second, "tab_blue_chips". A state that is not in the table would leave no tab
// selected.
engine::ui::element& store_page(stage& stage, zu_menu_state state, std::string name) {
  auto& page = menu_page(stage, state, std::move(name), "").column(theme::spacing);
  auto& tabs = theme::row(page);
  for (const department& each : departments) {
    theme::button(tabs, theme::looks::tab, each.title)
        .named(fmt::format("tab_{}", each.name))
        .set_selected(each.state == state)
        .grow()
        .on_tap([&menu = stage.menu, other = each.state] { menu.open(other); });
  }
  return ui::add(page, "wares").grow();
}

void build_store_pages(stage& stage) {
  build_front_page(stage);
  build_earn_page(stage);
}

}  // namespace kelvara
