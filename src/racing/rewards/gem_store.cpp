/*
 * Sells chips and chests for gold and sends the player on to the loot scene when chests wait. A
 * chest purchase only adds to the owned count and then takes the same path as opening for nothing.
 * The daily chest is a flag in the save until open_waiting turns it into an owned one.
 */
#include "racing/rewards/gem_store.h"

#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/sound/zu_audio.h"
#include "framework/zu.h"
#include "racing/rewards/loot_scene.h"
#include "saves/zu_save.h"

namespace kelvara::gem_store {
namespace {

bool daily_chest_waits(chest_type type) {
  return type == chest_type::basic && zu::core->save->timed_basic_chest_primed;
}

}  // namespace

int chests_waiting(chest_type type) {
  // A negative owned count is taken as zero, so it can't swallow the daily chest.
  return std::max(owned_chests(*zu::core->save, type), 0) + (daily_chest_waits(type) ? 1 : 0);
}

void purchase_with_gold(const chip_offer& offer) {
  zu_save& save = *zu::core->save;
  // A refusal returns before any goods or price are entered.
  if (!save.check_payout(offer.price, payout_type::gold, true)) {
    return;
  }
  save.credit(offer.chips, payout_type::blue_chip);
  save.process_payout(offer.price, payout_type::gold);
  zu::core->menu->info_stripe->send_message(
      std::string{offer.id}, fmt::format("You obtained {} Blue Chip Tokens!", offer.chips));
  zu::core->audio->Play("fx_chirp_reward");
}

void purchase_with_gold(const chest_offer& offer) {
  zu_save& save = *zu::core->save;
  // Pro and elite chests are sold whenever asked for; a basic one only when none waits.
  if (offer.type != chest_type::basic || chests_waiting(offer.type) == 0) {
    if (!save.check_payout(offer.price, payout_type::gold, true)) {
      return;
    }
    int& owned = owned_chests(save, offer.type);
    // The reference writes straight into the save; a count of -2 becomes 1, not -1.
    owned = std::max(owned, 0) + 1;
    save.process_payout(offer.price, payout_type::gold);
  }
  open_waiting(offer.type);
}

void open_waiting(chest_type type) {
  zu_save& save = *zu::core->save;
  if (daily_chest_waits(type)) {
    // The count must be taken while the flag is still set. Two owned and the daily one become
    // three owned, and chests_waiting gives three before and after.
    owned_chests(save, type) = chests_waiting(type);
    save.timed_basic_chest_primed = false;
    save.save_core_data();
  }
  if (chests_waiting(type) == 0) {
    return;
  }
  // The loot scene counts owned chests only, which is why the daily one had to be converted first.
  zu::core->menu->loot_scene->load_chest(type);
  zu::core->audio->Play("fx_chirp_reward");
}

}  // namespace kelvara::gem_store
