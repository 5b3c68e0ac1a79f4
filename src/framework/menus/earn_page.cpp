/*
 * Walks the player through a line of offers, with the save's promotion_index as the place in it.
 * Zero shows the rating tile, the next values show the promotions in turn, and anything past them
 * shows the invitation. A visit moves the index on and reloads the page.
 */
#include "framework/menus/earn_page.h"

#include "engine/core/text.h"
#include "engine/core/world.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/label.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/zu.h"
#include "saves/zu_save.h"

namespace kelvara {

void earn_page::load_metadata() {
  const bool unrated = zu::core->save->promotion_index == 0;
  const zu_promotion* promotion = offered_promotion();
  tile_rating->set_active(unrated);
  tile_promotion->set_active(promotion != nullptr);
  tile_invite->set_active(!unrated && promotion == nullptr);
  if (promotion != nullptr) {
    promotion_bg->set_color(promotion->color);
    promotion_logo->set_sprite(promotion->logo);
    promotion_description->set_text(promotion->description);
    promotion_reward->set_text(std::to_string(promotion->reward));
  }
}

void earn_page::toggle_offer() {
  if (zu::core->save->promotion_index == 0) {
    zu::core->menu->info_stripe->open_rating_dialog();
  } else if (const zu_promotion* promotion = offered_promotion()) {
    visit(*promotion);
  }
}

// Only the stored name is lowered, so app_name must already be in lower case to match. An unknown
// name does nothing.
void earn_page::toggle_app(std::string_view app_name) {
  const auto found = std::ranges::find(promotions, app_name, [](const zu_promotion& promotion) {
    return engine::to_lower(promotion.app_name);
  });
  if (found != promotions.end()) {
    visit(*found);
  }
}

const zu_promotion* earn_page::offered_promotion() const {
  // Index 0 is taken by the rating, hence the shift: with three promotions, 1 to 3 offer entries 0
  // to 2, and 4 gives null.
  const int index = zu::core->save->promotion_index - 1;
  return index >= 0 && index < std::ssize(promotions) ? &promotions[index] : nullptr;
}

void earn_page::visit(const zu_promotion& promotion) {
  ++zu::core->save->promotion_index;
  engine::world::current().device.open_link(promotion.hyperlink);
  zu::core->save->add_currency(promotion.reward, payout_type::gold);
  zu::core->menu->info_stripe->send_message(
      "gold_250",
      fmt::format("Thanks for checking it out- here's a {} GEM reward!", promotion.reward));
  // Has to follow the increment above, so that the tiles show the next offer.
  load_metadata();
}

}  // namespace kelvara
