/*
 * Races a boat through the running game and checks how each round is judged. A test normally calls
 * enter(), lets the pilot stage, launch and run, and ends in expect_results(), which reads the
 * outcome from the race manager. Leaving out or disturbing one of those steps produces the jumped
 * start, the timeout, the wipeout and the other verdicts. Time limits are set on the race manager
 * before the race is entered, while engine faults and the dial-in are set afterwards, on the boat
 * then at the helm.
 */
#include <cmath>
#include <utility>

#include "boat_model/boat_profile.h"
#include "engine/core/calendar.h"
#include "engine/render/sky/sky.h"
#include "engine/ui/widgets/button.h"
#include "framework/game_manager.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "playtest/driver/driver.h"
#include "racing/race/race_manager.h"
#include "racing/timing/timekeep_drag.h"
#include "saves/data_manager.h"
#include "saves/zu_save.h"
#include "simulation/boat/boat.h"
#include "simulation/cockpit/controls_boat.h"
#include "simulation/weather/zu_weather.h"
#include "support/running_game.h"

namespace kelvara {
namespace {

using engine::key;

// The accessors look up the race and the player's boat on every call, so one test can enter
// several races in a row without holding a reference from an earlier one.
class race_test : public testing::running_game {
 protected:
  static RaceManager& race() { return *RaceManager::instance; }
  static timekeep_drag& timing() { return *race().boat_player->timekeep_drag; }
  // Returns a reference into the boat's own tuning, so assigning to it changes the setup in the
  // middle of a race.
  static float& dial_in() {
    return race().boat_player->profile->engine_profile().tuning_profile().dial_in_time;
  }

  /// At the helm of a quick race, with an engine that will hold.
  void enter(race_mode mode = race_mode::drag_heads_up, const boat_profile* build = nullptr) {
    // A clone is loaded so that what a test writes through dial_in() stays out of the shared
    // starting boat or dealership entry.
    GameManager::instance->current_boat->load_profile(
        (build != nullptr ? build : DataManager::instance->starting_boat.get())->clone());
    race().toggle_quick_race();
    race().race_mode = mode;
    pilot.take_the_helm();
    // Cleared last, because timing() belongs to the boat at the helm. A test that wants an engine
    // failure must set the flag again after this call.
    timing().explode_engine = false;
  }

  // Takes the last profile of the last dealership, so it is the fastest only while the lists keep
  // that order. Neither list may be empty.
  static const boat_profile& fastest_build() {
    return *DataManager::instance->dealership_list.back().profiles.back();
  }

  // The outcome is read only once the game is back in race_prep. The TIMESLIP button is reached
  // but not pressed; a test that reads the slip taps it itself.
  void expect_results(result_type outcome) {
    pilot.finish();
    player.until([] { return GameManager::instance->game_state == game_state::race_prep; },
                 "the results");
    EXPECT_EQ(race().last_round.outcome, outcome);
    player.reach("TIMESLIP");
  }

  playtest::driver pilot{player};
};

TEST_F(race_test, a_clean_run_is_timed_once_at_each_beam_and_cannot_be_spoilt_afterwards) {
  enter();
  pilot.stage();
  pilot.launch();
  pilot.run();
  // A copy, so that the late beam, boundary and wipeout calls below cannot alter the value that
  // finish() is compared with.
  const time_block run = timing().time_block;
  timing().register_time(timestamp_type::distance_0, race().boat_player->direction);
  race().out_of_bounds(*race().boat_player);
  race().wipeout();

  EXPECT_EQ(pilot.finish(), run);
  EXPECT_FALSE(run.disqualified);
  // time_0 counts from the green: a start before it is negative, so zero or more means a fair
  // start.
  EXPECT_TRUE(0 <= run.time_0 && run.time_0 < 1) << run.time_0;
  EXPECT_TRUE(0 < run.time_60 && run.time_60 < run.time_660 && run.time_660 < run.time_875 &&
              run.time_875 < run.time_1320);
  // The 1000 ft beam stays at zero in this race, which is why it is absent from the rising order
  // above.
  EXPECT_EQ(run.time_1000, 0);
  const timekeep_drag& rival = *race().boat_rival->timekeep_drag;
  // Exact equality is meant: the rival's clock must show the finish time drawn for its run, with
  // no drift from the motion of its boat.
  EXPECT_EQ(rival.time_block.time_1320, rival.ai_run.finish_time);
}

// Without pilot.launch() the boat leaves before the green. The run is still timed to the last
// beam, and only then is it lost.
TEST_F(race_test, a_jumped_start_runs_on_to_the_finish_and_loses) {
  enter();
  pilot.stage();
  pilot.run();
  EXPECT_LT(timing().time_block.time_0, 0);
  EXPECT_GT(timing().time_block.time_1320, 0);
  expect_results(result_type::disqualified_red_light);
}

TEST_F(race_test, a_jumped_start_under_the_dial_in_is_reported_as_a_red_light) {
  enter(race_mode::drag_bracket);
  // No run takes 30 s, so this one is both a red light and a breakout. The red light has to win,
  // in the outcome and in the words on the slip.
  dial_in() = 30;
  pilot.stage();
  pilot.run();
  EXPECT_LT(timing().time_block.time_0, 0);
  expect_results(result_type::disqualified_red_light);
  player.tap("TIMESLIP");
  EXPECT_TRUE(player.sees("RED LIGHT"));
  EXPECT_TRUE(player.sees("Time your launch"));
  EXPECT_FALSE(player.sees("broke out"));
}

TEST_F(race_test, a_breakout_is_judged_by_the_dial_in_that_stood_at_the_rope) {
  enter(race_mode::drag_bracket);
  dial_in() = 30;
  pilot.stage();
  // Lowered after staging. Against 1 s the run could not break out, so a breakout verdict proves
  // that the 30 s held at the rope was used.
  dial_in() = 1;
  pilot.launch();
  pilot.run();
  EXPECT_EQ(timing().time_block.dial_in_time, 30);
  expect_results(result_type::disqualified_breakout);
  // The results say what went wrong.
  player.tap("TIMESLIP");
  EXPECT_TRUE(player.sees("BREAKOUT"));
}

TEST_F(race_test, each_mishap_on_the_run_leads_to_the_results) {
  enter();
  timing().explode_engine = true;
  // A limit this low makes the engine fail during an ordinary run.
  timing().explode_rpm = 1000;
  pilot.race();
  expect_results(result_type::disqualified_engine_failure);

  enter();
  pilot.stage();
  pilot.launch();
  player.key_down(key::left);
  player.until([] { return race().race_ended; }, "the boundary");
  // Released before the next race is entered, or the boat would go on steering left there.
  player.key_up(key::left);
  expect_results(result_type::disqualified_out_of_bounds);

  enter();
  pilot.stage();
  pilot.launch();
  // Turning the boat almost upside down brings on the wipeout without depending on waves or
  // steering.
  race().boat_player->object().set_local_euler({0, 0, 170});
  expect_results(result_type::disqualified_wipeout);
}

// The first round never stages, so the 15 s preparation limit ends it. The second stages but never
// launches, so the 2 s race limit does.
TEST_F(race_test, dawdling_ends_the_round) {
  race().prep_timeout_time = 15;
  race().maximum_race_time = 2;
  enter();
  expect_results(result_type::disqualified_time_prep);

  enter();
  pilot.stage();
  expect_results(result_type::disqualified_time_race);
}

TEST_F(race_test, a_finished_run_outlasts_the_time_limit_while_the_rival_is_still_out) {
  // This build is home in under 3 s from the green; the rival takes over 6 s.
  race().maximum_race_time = 4.5f;
  enter(race_mode::drag_heads_up, &fastest_build());
  pilot.stage();
  pilot.launch();
  pilot.run();
  EXPECT_TRUE(timing().race_finished);
  // The player is home but the rival is not, so the round is still open and the 4.5 s limit will
  // pass before it closes. That must not disqualify a run already finished.
  EXPECT_FALSE(race().race_ended);
  expect_results(result_type::round_bonus);
  EXPECT_FALSE(race().last_round.player_run.disqualified);
  EXPECT_TRUE(race().last_round.player_run.won_round);
}

TEST_F(race_test, a_rival_that_never_finishes_loses_when_the_time_limit_runs_out) {
  // A computer's boat whose beams never count: without the limit the player would wait at the
  // finish for ever, with nothing to press.
  race().maximum_race_time = 4.5f;
  enter(race_mode::drag_heads_up, &fastest_build());
  race().boat_rival->timekeep_drag->published_run_taken = true;
  pilot.stage();
  pilot.launch();
  pilot.run();
  expect_results(result_type::round_bonus);
  EXPECT_FALSE(race().last_round.player_run.disqualified);
  EXPECT_TRUE(race().last_round.player_run.won_round);
  // When the limit runs out, the boat still on the strip is the one disqualified.
  EXPECT_TRUE(race().last_round.rival_run.disqualified);
}

TEST_F(race_test, a_forfeit_at_the_rope_cancels_the_start) {
  enter();
  pilot.stage();
  // Both boats must be at the rope, so that the start is truly pending when the player forfeits.
  // Ten seconds later the countdown must not have moved at all.
  player.until([] { return race().boat_rival->timekeep_drag->ready_phase; }, "the rival");
  const float countdown = timing().countdown_time;
  player.tap("forfeit");
  player.tap("yes");
  expect_results(result_type::disqualified_forfeit);
  player.wait(10);
  EXPECT_EQ(timing().countdown_time, countdown);
}

TEST_F(race_test, practice_is_run_alone_and_has_no_pit_stop_at_the_rope) {
  // enter() would choose a quick race, so the boat is loaded here and the engine fault is cleared
  // separately below.
  GameManager::instance->current_boat->load_profile(DataManager::instance->starting_boat->clone());
  player.tap("practice");
  pilot.take_the_helm();
  timing().explode_engine = false;
  EXPECT_FALSE(race().has_rival());
  pilot.stage();
  ui_hud::instance->controls_boat->resume_boat_controls();
  EXPECT_FALSE(ui_hud::instance->controls_boat->button_repair->shown());
  pilot.launch();
  pilot.run();
  expect_results(result_type::round_bonus);
}

TEST_F(race_test, the_home_strip_is_raced_by_the_players_own_clock) {
  engine::sky& sky = *zu::core->weather->sky;
  const auto hour_now = [] {
    const engine::date_time moment = engine::now();
    // Seconds since midnight as hours: 13:30 is 48600 s, which gives 13.5.
    return static_cast<float>(moment.seconds_since(moment.date()) / 3600);
  };
  // Puts the sky half a day out, wrapped at 24: 20 + 12 becomes 8. It can only agree with the
  // clock afterwards if the race sets it.
  sky.hour = std::fmod(hour_now() + 12, 24.0f);
  enter();
  EXPECT_TRUE(sky.use_device_time);
  // 0.05 h allows three minutes of difference.
  EXPECT_NEAR(sky.hour, hour_now(), 0.05f);
}

TEST_F(race_test, a_forced_win_is_shown_as_a_win) {
  enter();
  race().force_win();
  expect_results(result_type::round_bonus);
  EXPECT_TRUE(player.sees("YOU WON"));
}

TEST_F(race_test, the_tutorial_offers_a_retry_for_its_lessons_until_it_is_finished) {
  // Three seconds make the first lesson time out. The old limit is kept and put back before the
  // retry, which needs time to reach the rope.
  const float prep_time = std::exchange(race().prep_timeout_time, 3);
  player.tap("tutorial");
  player.tap("ok");  // the day's bonus
  pilot.take_the_helm();
  player.until("pulling up to the rope");
  EXPECT_TRUE(race().race_ended);
  race().prep_timeout_time = prep_time;
  EXPECT_FALSE(zu::core->save->tutorial_played);
  player.tap("ok");

  pilot.take_the_helm();
  timing().explode_engine = false;
  EXPECT_FALSE(pilot.race().disqualified);
  // Reading the flag after a restart shows that it was saved and not just set in memory.
  restart();
  EXPECT_TRUE(zu::core->save->tutorial_played);
}

TEST_F(race_test, bad_luck_in_the_tutorial_is_no_lesson_and_goes_to_the_results) {
  player.tap("tutorial");
  pilot.take_the_helm();
  timing().explode_engine = true;
  timing().explode_rpm = 1000;
  pilot.race();
  // An engine failure is nothing the player could have done better, so it skips the retry offer
  // and leaves the tutorial unplayed.
  expect_results(result_type::disqualified_engine_failure);
  EXPECT_FALSE(player.sees("try it again"));
  EXPECT_FALSE(zu::core->save->tutorial_played);
}

TEST_F(race_test, every_rival_reaches_its_beam_unsteered) {
  GameManager::instance->current_boat->load_profile(DataManager::instance->starting_boat->clone());
  race().toggle_quick_race();
  player.tap("ok");  // the day's bonus
  player.tap("skip_intro");
  racer& rival = *race().racer_rival;
  // Shared pointers keep every build alive while the loop below overwrites a slot that may have
  // held one of them.
  std::vector<std::shared_ptr<boat_profile>> builds;
  for (const metadata_map_region& region : race().regions) {
    for (const racer* entrant : region.racer_pool) {
      builds.insert(builds.end(), {entrant->boat_profile_pwc, entrant->boat_profile_elm,
                                   entrant->boat_profile_pro, entrant->boat_profile_sx});
    }
  }
  for (const auto& build : builds) {
    // Each build goes into the same slot, whatever class it came from, and the location and race
    // are loaded again to use it. The rival's clock is fetched only after that reload.
    rival.boat_profile_pwc = build;
    race().load_location();
    race().load_race();
    const timekeep_drag& rival_timing = *race().boat_rival->timekeep_drag;
    // Fourteen seconds: before race control would tow it there.
    for (int frame = 0; frame < 140 && !rival_timing.ready_phase; ++frame) {
      world->step(0.1f);
    }
    EXPECT_TRUE(rival_timing.ready_phase) << build->get_name();
  }
}

TEST_F(race_test, the_frame_rate_does_not_change_the_time) {
  std::vector<float> times;
  for (const float frames_per_second : {20.0f, 60.0f, 144.0f}) {
    enter(race_mode::drag_heads_up, &fastest_build());
    pilot.stage();
    player.until([] { return timing().countdown_time < 0; }, "the green");
    player.key_down(key::space);
    // Steps the world directly, since the frame length is what is being varied. The second
    // condition ends the loop if the race is lost before the finish.
    while (!timing().race_finished && !race().race_ended) {
      world->step(1 / frames_per_second);
    }
    player.key_up(key::space);
    times.push_back(pilot.finish().time_1320);
  }
  // Runs that never reached the beam would all read zero and agree with each other, so a real time
  // is required first.
  EXPECT_GT(times[0], 0);
  EXPECT_NEAR(times[0], times[1], 0.05f);
  EXPECT_NEAR(times[2], times[1], 0.05f);
}

}  // namespace
}  // namespace kelvara
