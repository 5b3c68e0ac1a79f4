/*
 * Starts, prices, pays for and leaves events. Home-strip events share start_home_event, which
 * charges nothing. An event on the map is picked with choose_location and paid through enter_with,
 * which settles on a currency and lets pay_entry save the fee. Both paths finish in event_prep, so
 * the event, length, sponsor and fee have to be set before it runs. A paid fee stays noted in the
 * save as unsettled until settle_result or leave_event clears it.
 */
#include "boat_model/boat_profile.h"
#include "framework/game_manager.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/sound/zu_audio.h"
#include "framework/zu.h"
#include "garage/current_boat.h"
#include "racing/events/career_tuning.h"
#include "racing/events/race_career.h"
#include "racing/map/world_map.h"
#include "saves/running_event.h"
#include "saves/save_step.h"
#include "saves/space_reserve.h"
#include "saves/zu_save.h"

namespace kelvara {
namespace {

constexpr float short_course_index_share = 0.8f;
constexpr float package_mode_bonus = 1.15f;
constexpr float classified_bonus = 1.25f;
constexpr float entry_discount = 0.5f;
constexpr int cash_per_gem = 100;
constexpr float whoosh_pitch = 0.5f;

struct fee {
  int amount;
  payout_type currency;
};

/// In the order in which they are tried.
std::vector<fee> ways_to_pay(const sponsor_payout& tier, event_type type) {
  if (type == event_type::championship) {
    return {{tier.entry_fee_championship_gems, payout_type::gold},
            {tier.entry_fee_championship_blue_chips, payout_type::blue_chip}};
  }
  // The gold price is a whole-number division of the cash fee, so 250 cash comes to 2 gold.
  return {{tier.entry_fee_cash, payout_type::cash},
          {tier.entry_fee_blue_chips, payout_type::blue_chip},
          {tier.entry_fee_cash / cash_per_gem, payout_type::gold}};
}

const license& current_license() {
  return current_profile().license_group.current_license();
}

}  // namespace

// The event object is shared with the location, so the stage and win counts of an earlier visit
// are cleared here before it is raced again.
void race_career::choose_location(Location& location) {
  current_location = &location;
  current_event = location.race_event;
  current_event->reset_stage();
}

void race_career::toggle_quick_race() {
  if (require_boat()) {
    start_home_event(event_type::quick_race);
  }
}

void race_career::toggle_practice() {
  if (require_boat()) {
    start_home_event(event_type::test);
  }
}

void race_career::toggle_tutorial() {
  // The tutorial lends its own boat, but it is raced from the boat in hand.
  if (GameManager::instance->current_boat == nullptr) {
    zu::core->menu->info_stripe->send_message(
        "No boat selected! Visit the garage to pick your boat");
    return;
  }
  // With no length given, the distance chosen last is kept.
  start_home_event(event_type::quick_race, std::nullopt);
  // Set after the start, because start_home_event clears the flag; the same goes for networked in
  // NETWORK_start_match.
  tutorial_level = true;
}

// Leaves the license and its time limit where promote looks for them: a clean run within
// license_time_current switches the boat to tested_license.
void race_career::toggle_license_test(const license& permit) {
  tested_license = permit.license_type;
  license_time_current = career_tuning::shipped().of(permit.classification).license_time;
  start_home_event(event_type::license_test);
}

void race_career::NETWORK_start_match() {
  start_home_event(event_type::quick_race);
  networked = true;
}

bool race_career::require_boat() const {
  if (current_profile().is_empty) {
    zu::core->menu->info_stripe->send_message(
        "No boat selected! Visit the garage to pick your boat");
  }
  return !current_profile().is_empty;
}

void race_career::start_home_event(event_type type, std::optional<kelvara::race_length> length) {
  show_settlement();
  networked = false;
  tutorial_level = false;
  current_location = &home_location;
  current_event = std::make_shared<race_event>(type, &home_location);
  race_mode = race_mode::drag_heads_up;
  set_race_distance(length.value_or(race_length));
  current_sponsor = sponsor_payouts.front();
  entry_fee_ = 0;
  // Reads the location, the event and the race length, so it follows all three.
  event_prep();

  GameManager::instance->world_map->snapLocation(home_location);
  GameManager::instance->clamp_to(game_state::race);
  zu::core->audio->Play("fx_whoosh_large", whoosh_pitch);
}

void race_career::leave_event() {
  // A fee paid for rounds the player walks away from is spent, as if they had been raced; the
  // event's file goes in the same save, so the next start neither takes it up nor pays it back.
  zu_save& save = *zu::core->save;
  // Cleared in a statement of its own, so that the note is gone from memory whichever half of the
  // condition below holds. With no fee pending and no event file, nothing is written.
  const bool fee_unsettled = std::exchange(save.unsettled_entry_fee, 0) > 0;
  if (fee_unsettled || running_event::exists()) {
    save_step step;
    running_event::forget();
    save.save_core_data();
    step.commit();
  }
  show_settlement();
  current_event->reset_stage();
  tutorial_level = false;
  networked = false;
  EVENT_money_rain.raise(0);
  EVENT_event_left.raise();
  generate_events();
}

// The index is that of the boat's current license class, cut to 0.8 of itself on the short course:
// an index of 10 becomes 8.
void race_career::set_race_distance(kelvara::race_length length) {
  race_length = length;
  index_current = career_tuning::shipped().of(current_license().classification).index *
                  (length == race_length::drag_1000 ? short_course_index_share : 1);
}

// Each step rounds, so their order matters.
sponsor_payout race_career::price(const sponsor_payout& tier) const {
  // Works on a copy, so the tier passed in is unchanged. With a reward modifier of 1, a
  // sponsorship bonus of 0.1 and a classified license, a mode below drag_heads_up gives 1.15 * 1.1
  // * 1.25, about 1.58 times the tier, before rounding and the entry discount.
  sponsor_payout priced =
      tier * career_tuning::shipped().of(current_license().classification).reward_modifier;
  if (race_mode < race_mode::drag_heads_up) {
    priced = priced * package_mode_bonus;
  }
  priced = priced * (1 + current_profile().calculated_bonus_sponsorship);
  if (current_license().is_classified()) {
    priced = priced * classified_bonus;
  }
  priced.apply_entry_discount(entry_discount);
  return priced;
}

// The fees are charged as the tier states them; price is not applied here. Sponsor, fee and
// currency change only after the payment has gone through, so a refused entry leaves them as they
// were.
bool race_career::enter_with(const sponsor_payout& tier) {
  zu_save& save = *zu::core->save;
  const std::vector<fee> ways = ways_to_pay(tier, current_event->type);
  for (const fee& way : ways) {
    // Compares addresses, so the loop variable has to stay a reference; a copy would never equal
    // the last element.
    const bool last_resort = &way == &ways.back();
    if (save.check_payout(way.amount, way.currency, last_resort)) {
      if (!pay_entry(way.amount, way.currency)) {
        // A payment that fails ends the entry; the remaining currencies are not tried.
        return false;
      }
      current_sponsor = tier;
      entry_fee_ = way.amount;
      entry_currency_ = way.currency;
      event_prep();
      return true;
    }
  }
  return false;
}

// A fee is taken only when the round's result is sure to be saved: the room for its save is kept
// first, and the fee lands with a note of itself that the result's save clears.
bool race_career::pay_entry(int amount, payout_type currency) {
  zu_save& save = *zu::core->save;
  const auto refuse = [](const char* why) {
    zu::core->menu->info_stripe->send_message(
        "icon_warning",
        fmt::format("{} No entry fee was taken. Free some space on this device and try again.",
                    why));
    return false;
  };
  if (!space_reserve::ensure()) {
    return refuse("There is not enough free space to save this race's result.");
  }
  // Copies just the core_data part of the save, which is the part put back if the commit fails.
  const core_data before = save;
  save_step step;
  // The note and the payment belong to the same step, so the disk never holds one without the
  // other.
  save.unsettled_entry_fee = amount;
  save.unsettled_entry_currency = static_cast<int>(currency);
  save.process_payout(amount, currency);
  if (!step.commit_or_discard()) {
    // The fee and its note were already changed in memory, so both are undone there too before the
    // top bar is redrawn.
    static_cast<core_data&>(save) = before;
    zu::core->menu->update_top_bar();
    return refuse("The entry could not be saved.");
  }
  return true;
}

}  // namespace kelvara
