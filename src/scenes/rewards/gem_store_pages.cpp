/*
 * Builds the store's chest page and blue chip page, with one card for each offer that gem_store
 * lists. A tap on a price passes that offer to purchase_with_gold. Chest cards also carry a
 * chest_counter, which decides between the price and the free opening whenever it is enabled. The
 * tap handlers refer to the offers in place, so those lists must outlive the pages and must not
 * move.
 */
#include "framework/messages/info_stripe.h"
#include "racing/rewards/gem_store.h"
#include "scenes/menus/menus.h"
#include "scenes/rewards/rewards.h"
#include "scenes/theme/theme.h"

namespace kelvara {
namespace {

namespace palette = theme::palette;

constexpr float ware_width = 360;
constexpr float picture_height = 240;

struct chest_label {
  const char* title;
  const char* pitch;
  color glow;
};
// Indexed by the number behind chest_type, so the rows must follow that enum's order, and a new
// type needs a row here before it is offered; otherwise the lookup would run past the end.
constexpr std::array<chest_label, 3> chest_labels{{
    {"BASIC CHEST", "Cash and gems", palette::water},
    {"PRO CHEST", "More cash, and blue chips", palette::chips},
    {"ELITE CHEST", "Big money and a stack of chips", palette::gems},
}};

/// Offers a chest at its price, unless some are waiting to be opened.
class chest_counter : public component {
 public:
  explicit chest_counter(chest_type type) : type_(type) {}

  // Counts afresh each time it is enabled. Only the basic chest loses its price while some are
  // waiting: with 2 waiting it shows just OPEN 2 FREE, while a chest of another type with 1
  // waiting shows both its price and OPEN FREE. With none waiting, only the price is up.
  void on_enable() override {
    const int waiting = gem_store::chests_waiting(type_);
    buy->show(type_ != chest_type::basic || waiting == 0);
    open->show(waiting > 0)
        .set_text(waiting > 1 ? fmt::format("OPEN {} FREE", waiting) : "OPEN FREE");
  }

  // Both buttons are filled in after the component has been added, and on_enable uses them
  // unchecked, so they must be set before it is first enabled.
  ui::button* buy = nullptr;
  ui::button* open = nullptr;

 private:
  chest_type type_;
};

ui::element& add_ware(ui::element& shelf, std::string_view sprite, std::string title,
                      std::string pitch, color glow) {
  auto& card = theme::card(shelf).width(ware_width);
  auto& window = ui::add(card, "window").height(picture_height + theme::margin);
  window.background(
      {.fill = palette::well, .fill_to = glow.with_alpha(0.35f), .radius = theme::corner});
  theme::picture(window, sprite).size(picture_height);
  theme::text(card, std::move(title), theme::styles::title).centered();
  theme::text(card, std::move(pitch), theme::styles::note).centered();
  return card;
}

// Returns the button so that the caller can attach the purchase, which differs between kinds of
// offer.
ui::button& add_price(ui::element& card, std::string_view id, int gems) {
  auto& button = theme::price_button(card, "BUY", "currency_gem");
  button.price->set_text(std::to_string(gems));
  return button.named(fmt::format("buy_{}", id));
}

void build_chest_page(stage& stage) {
  auto& page = store_page(stage, zu_menu_state::purchase_chest, "chest_page");
  auto& room = theme::column(page, theme::spacing).align_items(ui::align::center);
  auto& shelf = theme::row(room, theme::margin).stretch_items();
  for (const gem_store::chest_offer& offer : gem_store::chest_offers) {
    const chest_label& label = chest_labels[static_cast<std::size_t>(offer.type)];
    auto& card =
        add_ware(shelf, fmt::format("chest_{}", offer.id), label.title, label.pitch, label.glow);
    auto& counter = card.object().add<chest_counter>(offer.type);
    counter.buy = &add_price(card, offer.id, offer.price).on_tap([&offer] {
      gem_store::purchase_with_gold(offer);
    });
    counter.open = &theme::primary_button(card, "OPEN", "icon_gift")
                        .named(fmt::format("open_{}", offer.id))
                        .on_tap([type = offer.type] { gem_store::open_waiting(type); });
  }
  theme::secondary_button(room, "WHAT ARE THE ODDS?", "icon_info")
      .named("chest_odds")
      .on_tap([&menu = stage.menu] { menu.info_stripe->open_chest_info(); });
}

void build_blue_chip_page(stage& stage) {
  auto& page = store_page(stage, zu_menu_state::purchase_blue_chip, "blue_chip_page");
  auto& shelf = theme::row(page, theme::margin).stretch_items();
  for (const gem_store::chip_offer& offer : gem_store::chip_offers) {
    // The pitch divides the price by the chips, so an offer must never hold zero chips. With whole
    // numbers the remainder is dropped, so a price that is a multiple of its chips reads exactly.
    auto& card = add_ware(shelf, offer.id, fmt::format("{} BLUE CHIPS", offer.chips),
                          fmt::format("{} gems a chip", offer.price / offer.chips), palette::chips);
    add_price(card, offer.id, offer.price).on_tap([&offer] {
      gem_store::purchase_with_gold(offer);
    });
  }
}

}  // namespace

void build_gem_store_pages(stage& stage) {
  build_chest_page(stage);
  build_blue_chip_page(stage);
}

}  // namespace kelvara
