/*
 * Plays the career through the running game's own menus and checks what is paid, saved and shown.
 * Most tests tap their way to an event, hand finished runs straight to the career in place of
 * racing them, and compare the player's holdings with a copy taken earlier. A restart in the
 * middle shows what had really reached the disk by then. The paid-round tests add a disk that
 * refuses writes, to follow an entry fee through a failed save.
 */
#include <cerrno>

#include <gmock/gmock.h>

#include "boat_model/boat_profile.h"
#include "engine/core/save_folder.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/zu.h"
#include "garage/current_boat.h"
#include "playtest/driver/campaigner.h"
#include "racing/events/career_tuning.h"
#include "racing/events/race_career.h"
#include "saves/zu_save.h"
#include "support/running_game.h"

namespace kelvara {
namespace {

// The reaction of 0.2 s keeps the run free of a red light. A time of 0 gives a blank run, which
// tests fill in for other lengths or turn into a forfeit.
constexpr time_block clean_run(float time) {
  return {.race_mode = race_mode::drag_heads_up, .time_0 = 0.2f, .time_1320 = time};
}

/// A new player with the starter boat, in the garage. Runs are handed in as the strip would.
struct career_test : testing::running_game {
  career_test() {
    tap({"play", "ok", "dealership", "river_racer", "buy_cash", "to_garage"});
    save().tutorial_played = true;
  }

  // These helpers look their object up at each call, so a test can go on using them after
  // restart().
  static zu_save& save() { return *zu::core->save; }
  static race_career& career() { return *race_career::current; }
  static license& permit() { return current_profile().license_group.current_license(); }

  /// All that a round can pay, as the game holds it.
  static auto earned() {
    // The tuple holds copies, not references, so a snapshot stays as it was while the game pays
    // on. Of the journal only the number of entries in its front list counts, or 0 when there is
    // no list.
    return std::tuple(save().cash, save().gold, save().heat_level, save().heat_points, save().level,
                      save().exp, save().chest_basic_count, permit().stars,
                      current_profile().exp_pool, save().achievement_states,
                      save().journal_list.empty() ? 0 : save().journal_list.front().logs.size());
  }

  void tap(std::initializer_list<const char*> controls) {
    for (const char* control : controls) {
      player.tap(control);
    }
  }

  void tap_pin(const char* name) {
    player.tap("race");
    player.tap("mode_single");
    player.reach("pin_home");
    player.wait(2);
    player.tap(name);
  }

  void dismiss_messages() {
    while (!zu::core->menu->info_stripe->queue.empty()) {
      player.tap("ok");
      player.wait(0.5f);
    }
  }

  /// Against an opponent who runs 16 s, as far as the paid results.
  void run_round(const time_block& run, result_type result = result_type::round_bonus) {
    // The result is handed in beside the run, so a forfeit must bring its own. The results screen
    // is left open, and the caller taps on from there.
    career().event_next(run, clean_run(16), result, 16);
    player.tap("results_show");
    player.wait(2);
    dismiss_messages();
  }
};

// The game is restarted with the final's results still on the screen, so the star and the pay must
// have been saved by then. The final pays the first-place purse in place of a sixth round payout.
TEST_F(career_test, a_championship_star_and_its_pay_are_kept_from_the_moment_they_are_won) {
  const core_data before = save();
  tap_pin("pin_championship");
  tap({"mode_heads_up", "sponsor_oem"});
  // A copy, since the payouts are still needed after the restart.
  const sponsor_payout tier = career().current_sponsor;
  for (int round = 0; round < 5; ++round) {
    run_round(clean_run(14));
    player.tap("results_continue");
    player.reach("event_go");
  }
  run_round(clean_run(14));
  EXPECT_TRUE(player.sees("1ST PLACE"));

  restart();
  const race_event_payout& purse = tier.payout_championship[0];
  EXPECT_EQ(permit().stars, 1);
  EXPECT_EQ(save().cash, before.cash + 5 * tier.payout_round.cash + purse.cash);
  EXPECT_EQ(save().gold, before.gold - tier.entry_fee_championship_gems + purse.gems);
  // One star moves the trophy event on to the second region, while the third stays locked.
  career().generate_events();
  career().load_license();
  EXPECT_EQ(permit().trophy_event->location->region, &career().regions[1]);
  EXPECT_FALSE(career().regions[2].unlocked);
}

// Stricter than the test above: the game is stopped at the banner, before the results are opened.
// The final is therefore handed in directly, as run_round() would go on past the banner.
TEST_F(career_test, a_final_won_is_paid_and_saved_before_its_banner_even_if_the_game_is_killed) {
  const core_data before = save();
  tap_pin("pin_championship");
  tap({"mode_heads_up", "sponsor_oem"});
  const sponsor_payout tier = career().current_sponsor;
  for (int round = 0; round < 5; ++round) {
    run_round(clean_run(14));
    player.tap("results_continue");
    player.reach("event_go");
  }
  career().event_next(clean_run(14), clean_run(16), result_type::round_bonus, 16);
  player.until("YOU WON!");
  // The run was handed in as an ordinary round bonus; the career itself turns a won final into
  // first place.
  EXPECT_EQ(career().last_round.result, result_type::first);
  const auto on_the_banner = earned();

  restart();
  EXPECT_EQ(earned(), on_the_banner);
  EXPECT_EQ(permit().stars, 1);
  const race_event_payout& purse = tier.payout_championship[0];
  EXPECT_EQ(save().cash, before.cash + 5 * tier.payout_round.cash + purse.cash);
  EXPECT_EQ(save().gold, before.gold - tier.entry_fee_championship_gems + purse.gems);
  // The expected heat comes from replaying six wins, five rounds and the final, on a copy of the
  // starting save with the game's own tuning.
  core_data six_wins = before;
  for (int round = 0; round < 6; ++round) {
    career_tuning::shipped().add_heat(six_wins);
  }
  EXPECT_EQ(std::pair(save().heat_level, save().heat_points),
            std::pair(six_wins.heat_level, six_wins.heat_points));
  EXPECT_GT(current_profile().exp_pool, 0);
  EXPECT_THAT(save().journal_list.front().logs.back(), ::testing::HasSubstr("Placed First"));
}

TEST_F(career_test, a_round_is_paid_once_however_its_results_are_left) {
  tap_pin("pin_points");
  tap({"length_quarter", "mode_heads_up", "sponsor_oem"});
  for (const bool through_the_timeslip : {true, false}) {
    player.reach("event_go");
    // Taken after the entry, so that the sponsor's fee does not show up as a change made by the
    // round.
    const auto before = earned();
    career().event_next(clean_run(14), clean_run(16), result_type::round_bonus, 16);
    player.until("YOU WON!");
    const auto on_the_banner = earned();
    // Without this, the comparisons below would also hold for a round that paid nothing at all.
    EXPECT_NE(on_the_banner, before);
    if (through_the_timeslip) {
      player.tap("results_show");
      player.wait(2);
      dismiss_messages();
      player.tap("results_continue");
    } else {
      player.key(engine::key::escape);
      player.tap("YES");
      player.wait(2);
      dismiss_messages();
      player.reach("race");
    }
    EXPECT_EQ(earned(), on_the_banner) << through_the_timeslip;
    restart();
    EXPECT_EQ(earned(), on_the_banner) << through_the_timeslip;
    // The restart has left the event, so the second pass, which leaves by the escape key, has to
    // enter it again.
    if (through_the_timeslip) {
      player.tap("play");
      dismiss_messages();
      tap_pin("pin_points");
      tap({"length_quarter", "mode_heads_up", "sponsor_oem"});
    }
  }
}

// The whole event is left to the campaigner and no times are handed in. The star is read after a
// restart, so it must have been saved as well as won.
TEST_F(career_test, the_starter_boat_wins_its_first_championship_on_the_water) {
  playtest::campaigner{player}.race_event("pin_championship");
  restart();
  EXPECT_EQ(permit().stars, 1);
}

// Two forfeits use up both qualifying rounds, so the player has no pairing to go on with and the
// board offers only the way back.
TEST_F(career_test, an_eliminated_player_can_only_go_home) {
  tap_pin("pin_points");
  tap({"length_quarter", "mode_heads_up", "sponsor_oem"});
  time_block forfeit = clean_run(0);
  forfeit.force_disqualify();
  for (int round = 0; round < 2; ++round) {
    run_round(forfeit, result_type::disqualified_forfeit);
    player.tap("results_continue");
  }
  player.reach("event_return");
  EXPECT_FALSE(player.can_press("event_go"));
  EXPECT_THAT(save().journal_list.front().logs.back(),
              ::testing::EndsWith("Points Event, Disqualified by forfeit"));
  player.tap("event_return");
  player.reach("race");
}

TEST_F(career_test, a_rival_races_heads_up_and_pays_once_beaten_twice) {
  tap_pin("pin_points");
  // Swapped in by hand once the pin is open, because the map draws rivals only from heat 3 upwards
  // and a new player has not got there.
  career().current_event = career().current_location->generate_event(event_type::rival);
  player.tap("length_1000");
  player.reach("mode_heads_up");
  EXPECT_FALSE(player.can_press("mode_bracket"));
  tap({"mode_heads_up", "sponsor_oem"});

  // Read after the sponsor is chosen, so the entry fee is already out of it.
  const int cash = save().cash;
  // Against 12 s these are a win, a loss and a win. The first win pays the round prize, the loss
  // pays nothing, and the second win ends the duel and pays the rival prize instead of another
  // round prize.
  for (const float own_time : {11.0f, 13.0f, 11.0f}) {
    player.reach("event_go");
    time_block own = clean_run(0);
    time_block rival = own;
    own.time_1000 = own_time;
    rival.time_1000 = 12;
    career().event_next(own, rival, result_type::round_bonus, 12);
    player.tap("results_show");
    player.wait(2);
    dismiss_messages();
    player.tap("results_continue");
  }
  player.until("Finished!");
  const sponsor_payout& tier = career().current_sponsor;
  EXPECT_EQ(save().cash, cash + tier.payout_round.cash + tier.payout_rival.cash);
}

TEST_F(career_test, leaving_a_finished_board_for_the_map_resets_the_event) {
  tap_pin("pin_quick_race");
  tap({"length_quarter", "mode_heads_up", "sponsor_oem"});
  const auto event = career().current_event;
  run_round(clean_run(14));
  player.tap("results_continue");
  // Set by hand to show that leaving the board clears it.
  career().networked = true;
  player.tap("event_go");
  player.reach("pin_home");
  EXPECT_TRUE(event->at_first_stage());
  EXPECT_FALSE(career().networked);
}

TEST_F(career_test, the_fee_falls_back_from_cash_to_chips_to_gems) {
  tap_pin("pin_points");
  sponsor_payout tier;
  tier.entry_fee_cash = 1250;
  tier.entry_fee_blue_chips = 2;
  save().cash = 1300;
  save().blue_chips = 3;
  save().gold = 13;
  // The first entry takes 1250 of 1300 cash and leaves 50. That is too little for the second,
  // which takes 2 of 3 chips, and the third takes 12 of 13 gems. The fourth can be met from none
  // of them and must leave all three as they are.
  for (int entry = 0; entry < 3; ++entry) {
    EXPECT_TRUE(career().enter_with(tier));
  }
  EXPECT_FALSE(career().enter_with(tier));
  EXPECT_EQ(std::tuple(save().cash, save().blue_chips, save().gold), std::tuple(50, 1, 1));
}

// A paid round is never half paid: the fee is taken only in a save that lands, and a result
// that never reaches the disk gives the fee back at the next start, or is kept if it landed late.
struct paid_round : career_test {
  static engine::save_folder& folder() { return engine::the<engine::save_folder>(); }

  static bool queued(std::string_view text) {
    for (const message_packet& page : zu::core->menu->info_stripe->queue) {
      if (page.message.find(text) != std::string::npos) {
        return true;
      }
    }
    return false;
  }

  /// Enters a paid quick race and races one won round while the disk refuses every write.
  void win_a_round_on_a_refusing_disk() {
    cash_before = save().cash;
    tap_pin("pin_quick_race");
    tap({"length_quarter", "mode_heads_up", "sponsor_oem"});
    fee = cash_before - save().cash;
    prize = career().current_sponsor.payout_quick.cash;
    // With no fee there would be nothing to give back. A failed assertion here ends only this
    // helper, not the test that called it.
    ASSERT_GT(fee, 0);
    // The fault starts after the entry, so the fee is already on the disk when the result fails to
    // follow it. In memory the prize is paid all the same.
    folder().simulate_fault(EROFS);
    career().event_next(clean_run(14), clean_run(16), result_type::round_bonus, 16);
    EXPECT_TRUE(queued("This race's result could not be saved"));
    EXPECT_EQ(save().cash, cash_before - fee + prize);
    log.errors.clear();
  }

  int cash_before = 0;
  int fee = 0;
  int prize = 0;
};

// A refused save must leave the cash untouched in memory too. The disk is mended before the
// restart, so a fee still waiting to be written would show up in the second check.
TEST_F(paid_round, no_fee_is_taken_when_the_entry_cannot_be_saved) {
  tap_pin("pin_points");
  sponsor_payout tier;
  tier.entry_fee_cash = 300;
  const int cash = save().cash;
  folder().simulate_fault(ENOSPC);
  EXPECT_FALSE(career().enter_with(tier));
  EXPECT_EQ(save().cash, cash);
  EXPECT_TRUE(queued("No entry fee was taken"));
  folder().simulate_fault(0);
  log.errors.clear();
  restart();
  EXPECT_EQ(save().cash, cash);
}

TEST_F(paid_round, a_result_that_never_reaches_the_disk_gives_the_fee_back_at_the_next_start) {
  win_a_round_on_a_refusing_disk();
  // Closed with the disk still refusing: the last try at the close fails too.
  restart("its entry fee of $");
  log.errors.clear();
  EXPECT_EQ(save().cash, cash_before);
  // A second start must not give the same fee back again.
  restart();
  EXPECT_EQ(save().cash, cash_before);
}

TEST_F(paid_round, a_result_that_lands_at_the_close_is_kept_and_told) {
  win_a_round_on_a_refusing_disk();
  const auto won = earned();
  // The disk works again before the game closes, so the last save lands. The player then keeps the
  // prize and gets no refund, at this start or the next.
  folder().simulate_fault(0);
  restart("was saved later");
  EXPECT_EQ(earned(), won);
  EXPECT_EQ(save().cash, cash_before - fee + prize);
  restart();
  EXPECT_EQ(save().cash, cash_before - fee + prize);
}

TEST_F(career_test, the_help_says_that_a_run_may_not_be_quicker_than_its_target) {
  tap_pin("pin_points");
  player.tap("length_quarter");
  for (const auto& [help, target] : {std::pair{"mode_indexed_help", "INDEXED time"},
                                     std::pair{"mode_bracket_help", "DIAL-IN time"}}) {
    player.tap(help);
    std::vector<std::string> pages;
    for (const message_packet& page : zu::core->menu->info_stripe->queue) {
      pages.push_back(page.message);
    }
    // One page has to hold both phrases, so that the rule is stated about the right target; no
    // page may use the word before.
    EXPECT_THAT(pages, ::testing::Contains(::testing::AllOf(::testing::HasSubstr("quicker than"),
                                                            ::testing::HasSubstr(target))))
        << help;
    EXPECT_THAT(pages, ::testing::Each(::testing::Not(::testing::HasSubstr("before")))) << help;
    // The queue must be empty before the next help is opened, or its pages would be mixed with
    // these.
    dismiss_messages();
  }
}

TEST_F(career_test, a_licence_test_needs_a_green_light_and_the_time) {
  const license& classified = current_profile().license_group.license_list_drag[1];
  const auto attempt = [&](float reaction, float over_the_limit) {
    // The test is chosen first, since the time limit read on the next line belongs to it.
    career().toggle_license_test(classified);
    time_block run = clean_run(career().license_time_current + over_the_limit);
    run.time_0 = reaction;
    run.disqualified = reaction < 0;
    career().event_next(
        run, {}, run.disqualified ? result_type::disqualified_red_light : result_type::round_bonus,
        0);
    career().settle_result();
    return classified.unlocked;
  };
  // A red light fails even a second inside the limit, and a green light fails a hundredth over it.
  // A run exactly on the limit passes, and the licence then becomes the current one.
  EXPECT_FALSE(attempt(-0.1f, -1));
  EXPECT_FALSE(attempt(0.1f, 0.01f));
  EXPECT_TRUE(attempt(0.1f, 0));
  EXPECT_EQ(&permit(), &classified);
}

}  // namespace
}  // namespace kelvara
