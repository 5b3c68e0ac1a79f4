/*
 * Checks the rules of the strip that need no running game: the lights, the way a time is cut to
 * thousandths, the head start and the rival's drawn run. Most cases sit on a boundary, where a
 * change from "less than" to "at most" would show. The rival tests read the shipped tiers and draw
 * random runs, so they check limits that every draw must keep. The last one follows the speed
 * curve to see that the boat arrives when its slip claims.
 */
#include <gtest/gtest.h>

#include "engine/core/assets.h"
#include "engine/core/random.h"
#include "racing/events/timeslip.h"
#include "racing/strip/light_tree.h"
#include "racing/strip/strip_layout.h"
#include "racing/strip/timer.h"
#include "racing/timing/timekeep_drag.h"

namespace kelvara {
namespace {

// Returned by value, since the parsed data and the map of tiers last only for this call. The
// sponsor must be listed, because at() throws otherwise.
computer_tier shipped_tier(const char* sponsor) {
  const engine::data_node data = engine::assets::load_json("data/race.json");
  return read_computer_tiers(data["computer_tiers"]).at(sponsor);
}

// Each lamp holds for half a second and gives way exactly on the boundary: 1.7 still shows four,
// 1.5 already shows three. Above 2 s and at zero no count lamp is lit.
TEST(strip_rules, the_tree_counts_down_in_half_seconds) {
  using enum light_tree::signal;
  const std::pair<float, std::optional<light_tree::signal>> cases[] = {
      {2.01f, {}}, {2, four}, {1.7f, four}, {1.5f, three}, {1, two}, {0.3f, one}, {0, {}}};
  for (const auto& [seconds_left, lamp] : cases) {
    EXPECT_EQ(light_tree::count_signal(seconds_left), lamp) << seconds_left;
  }
}

// The digits run from tens to thousandths and the rest is dropped: 9.8769 reads 09.876, not
// 09.877. 12.345 has no exact binary form, yet its last digit must not slip to 4.
TEST(strip_rules, the_timing_board_never_rounds_up) {
  EXPECT_EQ(timer::digits_of(9.8769f), (std::array{0, 9, 8, 7, 6}));
  EXPECT_EQ(timer::digits_of(12.345f), (std::array{1, 2, 3, 4, 5}));
}

TEST(strip_rules, slips_and_lists_print_a_time_as_the_board_shows_it) {
  // 13.5625 s is a whole number of fixed steps, half a thousandth past 13.562.
  for (const auto& [seconds, printed] :
       {std::pair{13.5625f, "13.562s"}, std::pair{9.8769f, "9.876s"}, std::pair{12.345f, "12.345s"},
        std::pair{-0.2505f, "-0.250s"}, std::pair{0.0f, "0.000s"}}) {
    EXPECT_EQ(board_time(seconds), printed) << seconds;
  }
  const time_block run{.race_mode = race_mode::drag_heads_up, .time_1320 = 13.5625f};
  for (const timeslip_row& row :
       timeslip_rows(run, run.race_mode, race_length::drag_quarter, true)) {
    if (row.caption == "1/4 ET") {
      EXPECT_EQ(row.value, "13.562s");
    }
  }
}

TEST(strip_rules, only_the_faster_dial_in_of_a_bracket_waits) {
  // The base countdown is 10 s, and the quicker boat waits out the difference: 11 - 9.5 adds 1.5.
  // With the times swapped, or in an indexed race, nothing is added.
  EXPECT_EQ(timekeep_drag::countdown_for(race_mode::drag_bracket, 9.5f, 11), 11.5f);
  EXPECT_EQ(timekeep_drag::countdown_for(race_mode::drag_bracket, 11, 9.5f), 10);
  EXPECT_EQ(timekeep_drag::countdown_for(race_mode::drag_indexed, 9.5f, 11), 10);
}

TEST(computer_run, dials_in_by_tier_length_and_the_players_pace) {
  using enum race_mode;
  // Without a recent time the tier's own figure for the length applies. A recent time of 14
  // replaces 16 for "free" at once, but for "oem" only from heat 3. An indexed race takes the
  // index of 12 and ignores the pace.
  const std::tuple<const char*, computer_brief, float> cases[] = {
      {"free", {.mode = drag_bracket}, 16},
      {"free", {.mode = drag_bracket, .length = race_length::drag_1000}, 12.4f},
      {"free", {.mode = drag_bracket, .recent_time = 14}, 14},
      {"oem", {.mode = drag_bracket, .heat_level = 2, .recent_time = 14}, 16},
      {"oem", {.mode = drag_bracket, .heat_level = 3, .recent_time = 14}, 14},
      {"viper", {.classification = boat_classification::drag_sx, .mode = drag_bracket}, 4.25f},
      {"devil", {.mode = drag_indexed, .index_time = 12, .recent_time = 9}, 12}};
  engine::random_source random;
  for (const auto& [sponsor, brief, dial_in] : cases) {
    const computer_tier tier = shipped_tier(sponsor);
    const computer_run run = computer_run::draw(tier, brief, random);
    EXPECT_FLOAT_EQ(run.dial_in_time, dial_in) << sponsor;
    EXPECT_GE(run.finish_time, run.dial_in_time) << "it never breaks out";
    // The reaction and the margin over the dial-in together may not exceed the upper end of the
    // tier's package; the extra thousandth absorbs float rounding.
    EXPECT_LE(run.beam_time + run.finish_time - dial_in, tier.package.y + 0.001f);
  }
}

TEST(computer_run, is_towed_to_each_line_when_its_timeslip_says) {
  constexpr float countdown = 10;
  // A power of two, so adding it up thousands of times gathers no rounding error in the clock.
  constexpr float step = 1.0f / 1024;
  engine::random_source random;
  for (int draw = 0; draw < 10; ++draw) {
    const computer_run run = computer_run::draw(shipped_tier("viper"), {}, random);
    const engine::curve velocity = run.velocity_curve(countdown);
    // Adds up speed times step from the start of the run-up until the distance is passed. The
    // curve's clock starts with the countdown, so that is subtracted to count from the green.
    const auto seconds_to = [&](float distance) {
      float time = 0;
      for (float at = -strip_layout::run_up; at < distance; time += step) {
        at += velocity.evaluate(time) * step;
      }
      return time - countdown;
    };
    EXPECT_NEAR(seconds_to(0), run.beam_time, 0.01f);
    // The finish is 1320 ft, or 402.336 m. Its time counts from the starting beam, so the reaction
    // is added to compare it with time from the green.
    EXPECT_NEAR(seconds_to(402.336f), run.beam_time + run.finish_time, 0.1f);
  }
}

}  // namespace
}  // namespace kelvara
