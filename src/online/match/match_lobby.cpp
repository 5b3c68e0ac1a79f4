#include "online/match/match_lobby.h"

#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/zu.h"
#include "saves/zu_save.h"

namespace kelvara {
namespace {

constexpr int invite_reward_gems = 10;

}  // namespace

void match_lobby::redeem_promo() {
  zu::core->menu->info_stripe->send_message("gold_250",
                                            "You earned 10 GEMS for inviting a new player!");
  zu::core->save->add_currency(invite_reward_gems, payout_type::gold);
  // Paid once: a restart must not find the reward unpaid.
  zu::core->save->save_core_data();
}

}  // namespace kelvara
