/*
 * Holds the career's rules to worked numbers without a running game, from event length, rounding
 * and heat to tournament placing, timeslips and the map data. The tournament tests share a fixture
 * that starts a bracket, hands each racer a time for a stage and then advances it, so each round
 * builds on the one before. The racers live in the fixture because the tournament works with
 * pointers to them.
 */
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/assets.h"
#include "racing/events/career_tuning.h"
#include "racing/events/race_event.h"
#include "racing/events/sponsor_payout.h"
#include "racing/events/timeslip.h"
#include "racing/events/tournament.h"
#include "racing/map/metadata_map_region.h"
#include "saves/core_data.h"

namespace kelvara {
namespace {

constexpr auto quarter = race_length::drag_quarter;

TEST(race_event, a_duel_ends_at_two_wins_and_a_ladder_after_six_rounds) {
  // A rival's win or loss is counted before next_stage() runs, which ends the duel on those
  // counts. Only rivals read results, and at() throws if a duel outlasts its script.
  const auto rounds_raced = [](event_type type, std::string_view results) {
    race_event event{type};
    int rounds = 0;
    for (; event.stage != event_stage::finished; event.next_stage(), ++rounds) {
      if (type == event_type::rival) {
        ++(results.at(rounds) == 'w' ? event.rival_race_player_win_count
                                     : event.rival_race_rival_win_count);
      }
    }
    return rounds;
  };
  EXPECT_EQ(rounds_raced(event_type::rival, "ll"), 2);
  EXPECT_EQ(rounds_raced(event_type::rival, "wlw"), 3);
  EXPECT_EQ(rounds_raced(event_type::championship, ""), 6);
  EXPECT_EQ(rounds_raced(event_type::license_test, ""), 1);

  race_event home{event_type::home};
  home.stage = event_stage::quick_race;
  home.next_stage();
  home.reset_stage();
  EXPECT_EQ(home.stage, event_stage::quick_race) << "the home event keeps its stage";
}

// Prizes are rounded after each factor, not once at the end: 10 * 1.15 = 11.5 becomes 12, then 12
// * 1.1 = 13.2 becomes 14, where rounding 12.65 once would give 13. The payout's third value is
// not scaled.
TEST(sponsor_payout, prizes_round_up_and_fees_down_at_every_step) {
  sponsor_payout tier;
  tier.payout_round = {10, 10, 3};
  tier.entry_fee_cash = 100;
  sponsor_payout priced = tier * 1.15f * 1.1f;
  EXPECT_EQ(priced.payout_round, (race_event_payout{14, 14, 3}));

  priced.entry_fee_cash = 125;
  // Half of 125 is 62.5 and leaves 63 to pay; the next factor works on that whole number, and
  // 78.75 is cut to 78.
  priced.apply_entry_discount(0.5f);
  EXPECT_EQ(priced.entry_fee_cash, 63);
  EXPECT_EQ((priced * 1.25f).entry_fee_cash, 78);
}

// A level holds 100 points and levels run from 0 to 4. A win carries 95 points over to level 1
// with 5, but stops at 99 on level 4; a loss takes level 2 with 5 points down to level 1 with 95,
// but stops at zero on level 0.
TEST(heat, carries_between_levels_and_stops_at_both_ends) {
  const career_tuning tuning{.classes = {}, .heat_points_win = 10, .heat_points_loss = 10};
  const struct {
    int level, points;
    bool won;
    std::pair<int, int> expected;
  } cases[] = {
      {0, 95, true, {1, 5}}, {4, 95, true, {4, 99}}, {0, 5, false, {0, 0}}, {2, 5, false, {1, 95}}};
  for (const auto& each : cases) {
    core_data player;
    player.heat_level = each.level;
    player.heat_points = each.points;
    each.won ? tuning.add_heat(player) : tuning.subtract_heat(player);
    EXPECT_EQ(std::pair(player.heat_level, player.heat_points), each.expected);
  }
}

// The runs are listed in the order they should rank. Each is also compared with itself, which must
// give false, as sorting needs. Among red lights the smaller foul leads, even with the slower run:
// -0.01 and 8 s beats -0.3 and 7 s.
TEST(tournament, clean_runs_rank_before_red_lights_and_unfinished_runs_last) {
  const std::vector<time_block> best_first{{.time_0 = 0.9f, .time_1320 = 9},
                                           {.time_0 = 0.1f, .time_1320 = 12},
                                           {.time_0 = -0.01f, .time_1320 = 8},
                                           {.time_0 = -0.3f, .time_1320 = 7},
                                           {}};
  for (std::size_t i = 0; i < best_first.size(); ++i) {
    for (std::size_t j = 0; j < best_first.size(); ++j) {
      EXPECT_EQ(ranks_ahead(best_first[i], best_first[j], quarter), i < j) << i << " " << j;
    }
  }
}

struct placing_case {
  float player_time;
  float opponent_time;
  bool player_wins;
  std::optional<result_type> expected;
};

class ladder : public ::testing::Test {
 protected:
  ladder() { start(); }

  void start() {
    std::vector<racer*> field;
    for (racer& other : others) {
      field.push_back(&other);
    }
    event.begin(player, field, quarter);
  }

  /// Everybody else runs 10 s or a little more.
  void race(event_stage stage, float time, bool won) {
    // The opponent gets a drawn time here too, replaced below by a fixed one. The player must
    // still have an opponent, since the pointer is null once the player is out.
    for (racer* other : event.active_racers(stage)) {
      if (other != &player) {
        other->generate_time_block(stage, quarter, random.range(10.0f, 11.0f));
      }
    }
    player.set_time_block({.time_1320 = time, .won_round = won}, stage, quarter);
    event.opponent->set_time_block({.time_1320 = 10.5f, .won_round = !won}, stage, quarter);
    event.advance(stage, random);
  }

  /// The player's pairing is decided as given; the others' go to the quicker time.
  void race_ladder(event_stage stage, const placing_case& player_pairing,
                   std::vector<float> other_times) {
    // other_times is used up from the back and must hold one time for each racer outside the
    // player's pairing: two in a semi-final, none in the final.
    racer* opponent = event.opponent;
    for (racer* entrant : event.active_racers(stage)) {
      time_block run{};
      if (entrant == &player || entrant == opponent) {
        const bool own = entrant == &player;
        run.time_1320 = own ? player_pairing.player_time : player_pairing.opponent_time;
        run.won_round = own == player_pairing.player_wins;
      } else {
        run.time_1320 = other_times.back();
        other_times.pop_back();
      }
      entrant->set_time_block(run, stage, quarter);
    }
    event.advance(stage, random);
  }

  // Wins each round before the given stage and leaves that stage to be raced. A spare points event
  // supplies the order of stages, so the tournament must have just been started.
  void reach(event_stage stage) {
    for (race_event so_far{event_type::points}; so_far.stage != stage; so_far.next_stage()) {
      race(so_far.stage, 9, true);
    }
  }

  engine::random_source random{3};
  racer player;
  std::array<racer, tournament::field_size - 1> others;
  tournament event;
};

// A time of 0 stands for no finished run and must not pass for the quickest, so the player ends up
// last and without a pairing.
TEST_F(ladder, forfeits_do_not_qualify) {
  race(event_stage::qualifying_round_1, 0, false);
  race(event_stage::qualifying_round_2, 0, false);
  EXPECT_EQ(event.qualifiers_list.back(), &player);
  EXPECT_EQ(event.opponent, nullptr);
}

// A beaten player takes third with 12 s or less, the tie included, even after running quicker than
// the opponent, as with 9 s against 10.5 s. A winner has no placing yet, with the final still to
// come.
TEST_F(ladder, third_place_goes_to_the_better_beaten_semi_finalist) {
  // The other semi-final is run in 10 s and 12 s: its beaten racer took 12 s.
  const std::vector<placing_case> cases{
      {12.5f, 13, true, std::nullopt},       {9, 13, true, std::nullopt},
      {11, 9, false, result_type::third},    {9.5f, 9, false, result_type::third},
      {9, 10.5f, false, result_type::third}, {12, 10.5f, false, result_type::third},
      {15, 10.5f, false, std::nullopt},
  };
  for (const placing_case& each : cases) {
    start();
    reach(event_stage::elimination_round_3);
    race_ladder(event_stage::elimination_round_3, each, {10, 12});
    EXPECT_EQ(event.placing(event_stage::elimination_round_3), each.expected)
        << each.player_time << " against " << each.opponent_time;
  }
}

TEST_F(ladder, the_winner_of_the_final_places_first_and_its_loser_second) {
  for (const bool player_wins : {true, false}) {
    start();
    reach(event_stage::elimination_round_4);
    // Read before the final is raced, because advancing the event can change its opponent.
    const racer* opponent = event.opponent;
    // The winner of the final took the slower time.
    race_ladder(event_stage::elimination_round_4, {player_wins ? 15.0f : 9.0f, 10.5f, player_wins},
                {});
    EXPECT_EQ(event.racer_winner, player_wins ? &player : opponent);
    EXPECT_EQ(event.placing(event_stage::elimination_round_4),
              player_wins ? result_type::first : result_type::second);
  }
}

TEST(timeslip, prints_the_rows_of_its_mode_and_a_dash_for_what_was_not_timed) {
  const time_block run{.time_0 = 0.5f, .time_1320 = 8, .total_package_time = -0.1f};
  const auto print = [&run](race_mode mode, bool pro) {
    std::map<std::string, std::string> slip;
    for (const timeslip_row& row : timeslip_rows(run, mode, quarter, pro)) {
      slip[row.caption] = row.value + (row.foul ? " red" : "");
    }
    return slip;
  };
  EXPECT_EQ(print(race_mode::drag_heads_up, false).at("1/4 ET"), "8.500s");
  EXPECT_EQ(print(race_mode::drag_heads_up, true).at("1/4 ET"), "8.000s");
  EXPECT_EQ(print(race_mode::drag_indexed, true).at("1000 FT"), "-");
  EXPECT_EQ(print(race_mode::drag_bracket, true).at("PACKAGE"), "-0.100s red");
  EXPECT_FALSE(print(race_mode::drag_bracket, true).contains("1000 FT"));
}

TEST(map, every_place_has_a_strip_and_events_never_share_one) {
  engine::random_source random;
  for (const auto& node : engine::assets::load_json("data/career/map.json")["regions"].items()) {
    auto region = metadata_map_region::read(node);
    for (const Location& place : region.locations) {
      const auto level = engine::assets::load_json("levels/" + place.level_id + ".json");
      EXPECT_LT(place.spawnpoint_index, std::ssize(level["spawn_points"].items())) << place.id;
    }
    // A hundred draws go ten times through each pairing of the flag with heat 0 to 4.
    for (int draw = 0; draw < 100; ++draw) {
      const int heat = draw % 5;
      // The trophy event is in the list first, so the fillers must keep off its venue too. A
      // location already in the set makes insert() report false.
      metadata_map_region::event_list events{region.generate_trophy_event()};
      region.generate_filler_events(events, draw % 2 == 0, heat, random);
      std::set<const Location*> venues;
      for (const auto& event : events) {
        EXPECT_TRUE(venues.insert(event->location).second);
        EXPECT_TRUE(event->type != event_type::rival || heat >= 3);
      }
    }
  }
}

}  // namespace
}  // namespace kelvara
