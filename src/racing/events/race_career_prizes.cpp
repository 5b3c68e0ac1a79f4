#include "boat_model/boat_profile.h"
#include "engine/core/text.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/zu.h"
#include "garage/current_boat.h"
#include "online/backend/zu_playfab.h"
#include "online/zu_mobile.h"
#include "racing/events/career_tuning.h"
#include "racing/events/race_career.h"
#include "racing/events/result_texts.h"
#include "racing/rewards/achievements.h"
#include "racing/rewards/exp_meter.h"
#include "racing/rewards/journal.h"
#include "saves/save_step.h"
#include "saves/space_reserve.h"
#include "saves/zu_save.h"

namespace kelvara {
namespace {

constexpr int exp_multiplier = 2;

bool award_star(license& permit) {
  if (permit.stars >= license::max_stars) {
    return false;
  }
  permit.maxed_out = ++permit.stars == license::max_stars;
  if (permit.maxed_out) {
    zu::core->menu->achievements->count(
        "win_championship_" + engine::to_lower(permit.get_abbreviation()), 1);
  }
  return true;
}

/// The cloud copy follows what a round paid.
void follow_in_the_cloud() {
  if (const zu_mobile* mobile = zu::core->mobile; mobile != nullptr && mobile->playfab != nullptr) {
    mobile->playfab->request_backup();
  }
}

}  // namespace

void race_career::settle_result() {
  if (std::exchange(last_round.settled, true)) {
    return;
  }
  // The boat's star and experience, the prize and the round's journal and achievements land as
  // one.
  save_step step;
  if (is_rewarded(last_round.result)) {
    pay_prize();
  } else {
    career_tuning::shipped().subtract_heat(*zu::core->save);
  }
  log_results();
  zu::core->save->unsettled_entry_fee = 0;
  save_settlement();
  land_settlement(step);
}

void race_career::land_settlement(save_step& step) {
  if (step.try_commit()) {
    space_reserve::ensure();
    follow_in_the_cloud();
    return;
  }
  // The disk is full: the room kept for this save is given up for it, and kept again after.
  space_reserve::release();
  save_step again;
  save_settlement();
  if (again.try_commit()) {
    space_reserve::ensure();
    follow_in_the_cloud();
    return;
  }
  zu_save& save = *zu::core->save;
  // Should it land later, in a save of this game or at its close, the next start says so.
  save.settlement_saved_late = true;
  save.save_core_data();
  zu::core->menu->info_stripe->send_message(
      "icon_warning",
      "This race's result could not be saved: the save folder is full or read-only. The game "
      "tries again at every save and when it closes; should that fail too, the entry fee comes "
      "back at the next start.");
}

void race_career::pay_prize() {
  const race_event_payout& prize = last_round.prize;
  current_profile().exp_pool += exp_multiplier * prize.exp;
  last_round.promoted = promote();

  zu_save& save = *zu::core->save;
  career_tuning::shipped().add_heat(save);
  save.credit(prize.cash, payout_type::cash);
  save.credit(prize.gems, payout_type::gold);
  zu::core->menu->exp_meter->credit(exp_multiplier * prize.exp);
}

// Everything that a round earns reaches the disk here, and only here: the boat's star and
// experience, the player's pay, heat, level and chests, and the lines of the achievements and the
// journal.
void race_career::save_settlement() {
  zu_save& save = *zu::core->save;
  save_or_report(current_profile());
  save.save_core_data();
  zu::core->menu->achievements->save();
  save.save_logs();
}

void race_career::show_settlement() {
  zu::core->menu->update_top_bar();
  zu::core->menu->exp_meter->update_exp_bars();
}

bool race_career::promote() {
  license_group& licenses = current_profile().license_group;
  if (current_event->type == event_type::championship) {
    return last_round.result == result_type::first && award_star(licenses.current_license());
  }
  const float time = last_round.player_run.time_1320;
  const bool passed = current_event->type == event_type::license_test && time > 0 &&
                      time <= license_time_current && !last_round.player_run.is_red_light();
  if (passed) {
    licenses.switch_license(tested_license);
    licenses.current_license().unlocked = true;
  }
  return passed;
}

void race_career::log_results() const {
  const zu_menu& menu = *zu::core->menu;
  const result_texts& texts = result_texts::of(last_round.result);
  if (!texts.achievement.empty()) {
    menu.achievements->count(texts.achievement, 1);
  }
  if (!texts.journal.empty()) {
    menu.journal->write(fmt::format("[{}]: {} {}, {}", current_profile().get_name(),
                                    current_location->title, current_event->title(),
                                    texts.journal));
  }
}

}  // namespace kelvara
