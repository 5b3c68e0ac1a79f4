/*
 * Decides whether a part can be bought, takes the payment, and fits parts to the current boat.
 * buy_part checks the status, pays, records the purchase and writes the journal inside one save
 * step, while fit_part equips a part that is already owned and refreshes what depends on it. The
 * kit offer joins the two after the player agrees.
 */
#include "garage/shop/part_trade.h"

#include "boat_model/boat_profile.h"
#include "boat_model/parts_catalogue.h"
#include "engine/core/text.h"
#include "framework/game_manager.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/messages/overlay.h"
#include "framework/zu.h"
#include "garage/current_boat.h"
#include "garage/prep/prep.h"
#include "garage/spend.h"
#include "racing/rewards/journal.h"
#include "saves/save_step.h"
#include "saves/zu_save.h"

namespace kelvara {
namespace {

bool pay_for(const part& offer, payout_type currency) {
  // Cash is tried without a prompt because gems are the fallback. Only the gem attempt explains a
  // shortage, so the player sees at most one such message.
  const bool cash_wanted = currency == payout_type::cash && !offer.payout.gold_only;
  if (cash_wanted && spend(cash_price(offer, current_profile()), currency, false)) {
    return true;
  }
  return spend(offer.payout.gold, payout_type::gold, true);
}

std::string news_of(const part& bought) {
  return fmt::format("{} {} added to inventory.", engine::to_upper(bought.id), bought.title);
}

// The outer step is committed only after the kit is both bought and fitted. The studio then shows
// a clone of the updated profile.
void buy_kit(const part& kit) {
  save_step step;
  if (buy_part(kit, payout_type::cash)) {
    fit_part(kit);
    step.commit();
    studio().show(current_profile().clone());
  }
}

}  // namespace

// Ownership is checked before the requirement, so a part already bought never counts as locked. An
// empty required id means that there is no requirement.
part_status status_of(const part& offer, const boat_profile& boat) {
  if (boat.purchased(offer)) {
    return boat.equipped(offer) ? part_status::fitted : part_status::owned;
  }
  const part_id& required = offer.payout.required_part;
  const bool locked = !required.id.empty() && !boat.purchased(required);
  return locked ? part_status::locked : part_status::for_sale;
}

int cash_price(const part& offer, const boat_profile& boat) {
  // The cast drops the fraction: 1999 at a modifier of 1.25 is 2498.75 and costs 2498. The window
  // and the payment both call this, so the price shown is the price charged.
  return static_cast<int>(static_cast<float>(offer.payout.cash) * boat.get_cash_modifier());
}

bool has_jet(const boat_profile& boat) {
  return boat.equipped("propulsion_jet") || boat.equipped("propulsion_jet_twin");
}

bool buy_part(const part& offer, payout_type currency) {
  boat_profile& boat = current_profile();
  // The price and the part land together.
  save_step step;
  // The status comes first, so nothing is paid for a part that is locked or already owned.
  // Returning here leaves the step uncommitted.
  if (status_of(offer, boat) != part_status::for_sale || !pay_for(offer, currency)) {
    return false;
  }
  boat.purchase_part(offer);
  save_or_report(boat);
  // The journal's line lands with the part it tells of.
  zu_menu& menu = *zu::core->menu;
  menu.journal->write(fmt::format("[{}]: {}", boat.get_name(), news_of(offer)));
  zu::core->save->save_logs();
  step.commit();
  menu.overlay->message("[PURCHASE COMPLETE]: " + news_of(offer), overlay_message_type::reward);
  return true;
}

// The part is equipped before its tuning or transmission settings are loaded, and the stats are
// worked out after both. Saving comes last so that the profile is stored complete.
void fit_part(const part& owned) {
  boat_profile& boat = current_profile();
  boat.equip_part(owned);
  if (owned.metadata->category_id == "tuning") {
    boat.load_default_tuning(owned);
  } else if (owned.metadata->category_id == "transmission") {
    boat.load_transmission_config();
  }
  boat.load_stats();
  save_or_report(boat);
}

void stripe_buy_part(std::string_view kit) {
  const part* offer = parts_catalogue::current().get_part(kit, 0);
  if (offer == nullptr) {
    log::error("menu_prep: stripe_buy_part {} DNE.", kit);
    return;
  }
  // The price in the question is worked out now, and buy_part works it out again once the player
  // agrees. The callback holds a copy of the catalogue pointer, not a reference to this function's
  // local variable.
  zu::core->menu->info_stripe->send_yes_no(
      "icon_tuning",
      fmt::format("Purchase {} for ${} or {} SP?.", offer->title,
                  cash_price(*offer, current_profile()), offer->payout.gold),
      [offer] { buy_kit(*offer); });
}

}  // namespace kelvara
