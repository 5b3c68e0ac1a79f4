/*
 * Checks the reward rules as plain calculations, with no game running. Small hand-made tables make
 * the arithmetic easy to follow, while the shipped tables are loaded to pin down real costs and
 * odds. The chest tests look at the same draws from several sides: the band a roll falls in, the
 * sum paid by many openings, and the odds told to the player. These have to agree, so a change to
 * the bands shows up in more than one test.
 */
#include <map>

#include <gmock/gmock.h>

#include "engine/core/random.h"
#include "racing/rewards/achievement.h"
#include "racing/rewards/chest.h"
#include "racing/rewards/experience.h"

namespace kelvara {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Level 0 costs 100 and level 1 costs 200; every later level repeats the last entry. A gain of 750
// therefore pays 100 + 200 + 200 + 200, reaching level 4 with 50 left over.
TEST(experience, gains_carry_over_and_the_last_cap_holds_for_ever) {
  const experience_tables tables{.level_table = {100, 200}, .exp_table = {1}};
  EXPECT_EQ(tables.after_gain({0, 10}, 89), (exp_progress{0, 99}));
  // Reaching the cap exactly is enough: 10 + 90 gives the level and leaves nothing.
  EXPECT_EQ(tables.after_gain({0, 10}, 90), (exp_progress{1, 0}));
  EXPECT_EQ(tables.after_gain({0, 0}, 750), (exp_progress{4, 50}));
  // Progress below zero counts as zero, so a gain of 30 gives 30 and not -10.
  EXPECT_EQ(tables.after_gain({0, -40}, 30), (exp_progress{0, 30}));
  // A negative gain is ignored and takes nothing away.
  EXPECT_EQ(tables.after_gain({1, 40}, -30), (exp_progress{1, 40}));
}

TEST(experience, boat_levels_cost_ever_more_from_the_table_into_the_formula) {
  const auto tables = experience_tables::load();
  for (const auto& [level, cost] :
       std::map<int, int>{{12, 482}, {13, 609}, {20, 1647}, {50, 8999}, {100, 31727}}) {
    EXPECT_EQ(tables.boat_level_cost(level), cost) << level;
  }
  for (int level = 0; level < 12; ++level) {
    // The last pass compares level 11 with level 12, whose cost of 482 is fixed above, so the rise
    // has no dip where the list of exact costs begins.
    EXPECT_LT(tables.boat_level_cost(level), tables.boat_level_cost(level + 1)) << level;
  }
}

// The shown level runs from 1 to 100 within each star, so 200 is still level 100 with one star and
// 201 is level 1 with two. Stars stop at five, and only 600 counts as maxed out, not 599. Level 0
// is shown as 0.
TEST(experience, a_star_is_worn_from_the_level_after_each_hundred) {
  const struct {
    int level, stars, shown;
    bool maxed_out;
  } cases[] = {{0, 0, 0, false},   {100, 0, 100, false}, {101, 1, 1, false}, {200, 1, 100, false},
               {201, 2, 1, false}, {599, 5, 99, false},  {600, 5, 100, true}};
  for (const auto& each : cases) {
    const prestige rank = prestige::of(each.level);
    EXPECT_EQ(std::tuple(rank.stars, rank.level, rank.maxed_out()),
              std::tuple(each.stars, each.shown, each.maxed_out))
        << each.level;
  }
}

TEST(achievement, completes_once_and_never_counts_past_its_goal) {
  achievement goal;
  goal.counter_max = 10;
  EXPECT_FALSE(goal.advance(9));
  // 9 + 5 passes the goal of 10: the counter stops at 10, and only this call returns true. The
  // next one returns false, so a caller can reward completion on true without paying twice.
  EXPECT_TRUE(goal.advance(5));
  EXPECT_FALSE(goal.advance(1));
  EXPECT_EQ(goal.counter, 10);
}

TEST(chest, rolls_fall_into_their_bands) {
  const auto [basic, pro, elite] = chest::load_all();
  // Finds a band by its prize amount, so it can tell bands apart only while their amounts differ
  // within a draw; of two equal ones it would report the first.
  const auto band_of = [](const chest_draw& draw, int roll) {
    const int amount = draw.prize_for(roll).amount;
    return std::ranges::find(draw.bands, amount, [](auto& band) { return band.prize.amount; }) -
           draw.bands.begin();
  };
  // Rolls run from 0 to 100 inclusive, 101 values in all. The usual bands start at 0, 50, 75, 99
  // and 100; in the elite chest the second starts at 65 instead. The cases sit on both sides of
  // these edges.
  const struct {
    int roll, usual_band, elite_band;
  } cases[] = {{0, 0, 0},  {49, 0, 0}, {50, 1, 0}, {64, 1, 0}, {65, 1, 1},
               {74, 1, 1}, {75, 2, 2}, {98, 2, 2}, {99, 3, 3}, {100, 4, 4}};
  for (const auto& each : cases) {
    EXPECT_EQ(band_of(basic.draws[0], each.roll), each.usual_band) << each.roll;
    EXPECT_EQ(band_of(basic.draws[1], each.roll), each.usual_band) << each.roll;
    EXPECT_EQ(band_of(pro.draws[0], each.roll), each.usual_band) << each.roll;
    EXPECT_EQ(band_of(elite.draws[0], each.roll), each.elite_band) << each.roll;
  }
  EXPECT_EQ(basic.draws[0].prize_for(99).amount, 0);
  EXPECT_TRUE(basic.draws[0].prize_for(100).legendary);
}

TEST(chest, opening_many_at_once_pays_what_opening_them_in_turn_would) {
  for (const chest& kind : chest::load_all()) {
    // Equal seeds give both sources the same rolls, so opening in bulk has to draw in the same
    // order as opening one by one.
    engine::random_source in_turn{7};
    engine::random_source at_once{7};
    std::map<payout_type, int> expected;
    for (int i = 0; i < 500; ++i) {
      for (const chest_prize& prize : kind.open(1, in_turn)) {
        // A roll that wins nothing must be left out of the result, not returned as a zero prize.
        EXPECT_GT(prize.amount, 0);
        expected[prize.currency] += prize.amount;
      }
    }
    std::map<payout_type, int> totals;
    for (const chest_prize& total : kind.open(500, at_once)) {
      // Assigned, not added: a bulk opening returns one total per currency, and a second entry
      // would replace the first and upset the comparison.
      totals[total.currency] = total.amount;
    }
    EXPECT_EQ(totals, expected) << kind.title;
    // Comparing the two answers as unequal demands exactly one of them: each kind of chest pays
    // gold or blue chips, never both and never neither.
    EXPECT_NE(totals.contains(payout_type::gold), totals.contains(payout_type::blue_chip));
  }
}

TEST(chest, the_odds_that_are_told_are_the_odds_that_are_drawn) {
  // Weights are relative: 3 and 1 out of 4 give 75% and 25%. The second draw has a single band,
  // hence 100%.
  const chest sample{"SAMPLE",
                     {{{{3, {payout_type::cash, 100}}, {1, {payout_type::cash, 0}}}},
                      {{{1, {payout_type::blue_chip, 2}}}}}};
  EXPECT_EQ(sample.describe_odds(),
            "SAMPLE:\n\n75.0%-$100\n25.0%- nothing\n\n100.0%- 2 blue chips");

  const std::string elite = chest::load_all().back().describe_odds();
  // The first elite band covers rolls 0 to 64, which is 65 of 101, or 64.4%. Dividing by 100 would
  // give 65.0%.
  EXPECT_THAT(elite, HasSubstr("64.4%-$"));
  EXPECT_THAT(elite, Not(HasSubstr("gold")));
}

TEST(chest, the_odds_table_holds_every_roll_whole_in_the_prizes_own_words) {
  const chest sample{"SAMPLE",
                     {{{{3, {payout_type::cash, 100}}, {1, {payout_type::cash, 0}}}},
                      {{{1, {payout_type::blue_chip, 2}}}}}};
  const auto table = sample.odds_table();
  // The sizes are asserted because the lines below index into the table.
  ASSERT_EQ(table.size(), 2u);
  ASSERT_EQ(table[0].size(), 2u);
  EXPECT_DOUBLE_EQ(table[0][0].percent, 75);
  EXPECT_EQ(prize_words(table[0][0].prize), "$100");
  EXPECT_EQ(prize_words(table[0][1].prize), "nothing");
  EXPECT_EQ(prize_words(table[1][0].prize), "2 blue chips");

  for (const chest& shipped : chest::load_all()) {
    for (const auto& roll : shipped.odds_table()) {
      double total = 0;
      for (const odds_line& line : roll) {
        total += line.percent;
      }
      // Losing rolls have lines too, so each draw adds up to 100. The tolerance covers only
      // floating-point rounding.
      EXPECT_NEAR(total, 100, 1e-9) << shipped.title;
    }
  }
}

}  // namespace
}  // namespace kelvara
