/*
 * Checks how two drag runs are judged against each other and how a racer keeps the runs it makes.
 * Rounds go through calculate_winner, which writes into both time blocks in one call, so a case
 * reads its verdict from either side. The racer tests store or generate runs by event stage and
 * read them back, as the best qualifying time or as the run of that very round. Where results are
 * compared exactly, the times are whole numbers or binary fractions, so no rounding can creep in.
 */
#include "racing/time_block.h"

#include <gtest/gtest.h>

#include "racing/racer.h"

namespace kelvara {
namespace {

constexpr auto quarter = race_length::drag_quarter;

time_block run(float reaction, float elapsed, float dial_in = 10) {
  return {.time_0 = reaction, .time_1320 = elapsed, .dial_in_time = dial_in};
}

// Takes a copy, so a table row can wrap a fresh run in place. The times stay in the block: only
// the disqualification decides that it loses.
time_block stopped(time_block block) {
  block.force_disqualify();
  return block;
}

TEST(time_block, decides_a_round) {
  using enum race_mode;
  const struct {
    const char* story;
    race_mode mode;
    time_block first, second;
    bool first_wins;
    // After a red light or a stop this is the winner's elapsed time, negative when the first boat
    // loses: -9 against a rival's 9. In the holeshot it is the difference of the sums: 0 + 9.25
    // less 0.5 + 9 gives -0.25. Equal sums give 0.
    float delta;
  } rounds[]{
      {"stopped though faster", drag_heads_up, stopped(run(0, 8)), run(-1, 9), false, -9},
      {"own red light", drag_heads_up, run(-0.25f, 8), run(0, 9), false, -9},
      {"rival's red light", drag_bracket, run(0, 12), run(-0.25f, 10), true, 12},
      {"the later red light", drag_heads_up, run(-0.25f, 12), run(-0.5f, 9), true, 12},
      {"equal red lights", drag_heads_up, run(-0.5f, 8), run(-0.5f, 9), false, -9},
      {"a holeshot", drag_heads_up, run(0, 9.25f), run(0.5f, 9), true, -0.25f},
      {"a heads-up tie", drag_heads_up, run(0.5f, 9), run(0, 9.5f), false, 0},
      {"own breakout", drag_indexed, run(0, 9.5f), run(1, 12), false, 9.5f},
      {"rival's breakout", drag_indexed, run(1, 12), run(0, 9.5f), true, 12},
      {"both break out", drag_bracket, run(0, 9.5f), run(0, 9), false, -0.5f},
      {"the tighter package", drag_bracket, run(0.25f, 14, 14), run(0, 10.5f), true, -0.25f},
      {"equal packages", drag_bracket, run(0.5f, 10), run(0, 10.5f), true, 0},
  };
  for (auto round : rounds) {
    SCOPED_TRACE(round.story);
    // The call takes no mode as an argument, and the second block keeps its default one.
    round.first.race_mode = round.mode;
    round.first.calculate_winner(round.second, quarter);
    EXPECT_EQ(round.first.won_round, round.first_wins);
    EXPECT_EQ(round.second.won_round, !round.first_wins);
    EXPECT_EQ(round.first.delta, round.delta);
  }
}

TEST(time_block, a_short_race_is_decided_at_1000_feet_and_a_reset_keeps_the_dial_in) {
  // Both quarter-mile times are left at zero, so only the 1000-foot times can decide: 7.5 - 7 is a
  // package of 0.5, against 9 - 8 = 1 for the second boat.
  time_block first{.race_mode = race_mode::drag_bracket, .time_1000 = 7.5f, .dial_in_time = 7};
  time_block second{.time_1000 = 9, .dial_in_time = 8};
  first.calculate_winner(second, race_length::drag_1000);
  EXPECT_TRUE(first.won_round);
  EXPECT_EQ(second.total_package_time, 1);

  second.reset();
  // Comparing the whole block shows that the package written by the round is cleared too.
  EXPECT_EQ(second, time_block{.dial_in_time = 8});
}

TEST(time_block, both_packages_are_written_when_a_foul_decides_a_bracket_round) {
  for (const auto& [own, rival] : {std::pair{run(-0.25f, 9.5f), run(0.5f, 10.25f)},
                                   std::pair{stopped(run(0.5f, 9.5f)), run(0.5f, 10.25f)},
                                   std::pair{run(0.5f, 9.5f), stopped(run(0.5f, 10.25f))},
                                   std::pair{run(0.5f, 9.5f), run(-0.75f, 10.25f)}}) {
    time_block first = own;
    time_block second = rival;
    first.race_mode = race_mode::drag_bracket;
    first.calculate_winner(second, quarter);
    // Every own run is 9.5 on a dial-in of 10, hence -0.5; the rival's 10.25 gives +0.25. The red
    // light at -0.25 thus has a package of -0.75.
    EXPECT_FLOAT_EQ(first.total_package_time, own.time_0 - 0.5f);
    EXPECT_FLOAT_EQ(second.total_package_time, rival.time_0 + 0.25f);
  }

  // A run stopped short of the finish has no package to print.
  time_block short_of_the_line = stopped(run(0.5f, 0));
  short_of_the_line.race_mode = race_mode::drag_bracket;
  time_block rival = run(0.5f, 10.25f);
  short_of_the_line.calculate_winner(rival, quarter);
  // Worked out blindly it would be 0.5 + 0 - 10 = -9.5.
  EXPECT_EQ(short_of_the_line.total_package_time, 0);
  EXPECT_FLOAT_EQ(rival.total_package_time, 0.75f);
}

TEST(racer, keeps_the_better_qualifying_run) {
  const struct {
    const char* story;
    time_block first, second;
    bool second_stopped;
    // A time of 0 means no time was set, so 12 beats it; a red light loses to any clean run,
    // however quick.
    float best;
  } sessions[]{
      {"quicker", run(0, 10), run(0, 9), false, 9},
      {"slower", run(0, 10), run(0, 11), false, 10},
      {"clean after a red light", run(-1, 9), run(0, 11), false, 11},
      {"quicker but red", run(0, 10), run(-1, 9), false, 10},
      {"no first time", run(0, 0), run(0, 12), false, 12},
      {"stopped", run(0, 10), run(0, 0), true, 10},
  };
  for (const auto& session : sessions) {
    racer entrant;
    constexpr auto second_round = event_stage::qualifying_round_2;
    entrant.set_time_block(session.first, event_stage::qualifying_round_1, quarter);
    entrant.set_time_block(session.second, second_round, quarter, session.second_stopped);
    EXPECT_EQ(entrant.get_time_block(second_round).time_1320, session.best) << session.story;
    // With the flag set, the run of that round comes back even when an earlier one is the better.
    EXPECT_EQ(entrant.get_time_block(second_round, true), session.second) << session.story;
  }
}

TEST(racer, a_drawn_run_starts_fresh_and_only_improves_a_qualifier) {
  racer entrant;
  // Leaves a reaction and a dial-in behind, which the run generated over it must wipe.
  entrant.set_time_block(run(0.5f, 9, 12), event_stage::elimination_round_2, quarter);
  entrant.generate_time_block(event_stage::elimination_round_2, quarter, 11);
  EXPECT_EQ(entrant.time_block_elimination_2, time_block{.time_1320 = 11});

  entrant.generate_time_block(event_stage::qualifying_round_1, quarter, 10);
  entrant.generate_time_block(event_stage::qualifying_round_2, quarter, 11);
  // The second run, 11, is slower than the 10 already held, so it changes nothing.
  EXPECT_EQ(entrant.time_block_qualifiers.time_1320, 10);
}

}  // namespace
}  // namespace kelvara
