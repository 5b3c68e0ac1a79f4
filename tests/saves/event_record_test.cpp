/*
 * Writes an event with encode_event, reads it back with decode_event, and checks that the reader
 * accepts exactly what was written and nothing damaged or inconsistent. Every test starts from
 * sample_event, whose fields must agree with one another: the refusal cases spoil a fresh copy of
 * it, and prove something only because the unspoiled event is accepted by the first test.
 */
#include "saves/records/event_record.h"

#include <functional>

#include <gtest/gtest.h>

namespace kelvara {
namespace {

/// A ladder of a player and three others, a round drawn, and runs that use every field of a run.
event_record sample_event() {
  event_record event{
      .type = event_type::championship,
      .location_id = "lake_corriveau",
      .stage = event_stage::elimination_round_2,
      .race_mode = race_mode::drag_bracket,
      .race_length = race_length::drag_1000,
      .index_current = 8.5f,
      .player_lane = direction::east,
      .boat_sale_index = 3,
      .entry_fee = 12,
      .entry_currency = payout_type::gold,
      .rival = 2,
      .qualifiers = {2, 0, 3, 1},
      .winner = -1,
  };
  event.sponsor.sponsor_name = "viper";
  event.sponsor.color = {0.25f, 0.5f, 0.75f, 1};
  event.sponsor.payout_round = {.cash = 120, .exp = 15, .gems = 0};
  event.sponsor.payout_championship[2] = {.cash = 900, .exp = 90, .gems = 4};
  event.sponsor.entry_fee_championship_gems = 12;
  for (const char* name : {"", "Ada", "Bo", "Cy"}) {
    event_racer_record racer{.name = name};
    if (*name != 0) {
      racer.boat = {1, 2, 3, 0, 255};
    }
    // A field that was lost on the way would come back at its default, so a run tests only those
    // fields that are set to something else here.
    racer.runs[6] = {.race_mode = race_mode::drag_bracket, .time_0 = -0.02f, .time_1000 = 8.9f};
    racer.runs[8] = {.time_1320 = 10.5f,
                     .speed_1320 = 141,
                     .disqualified_forced = true,
                     .won_round = true,
                     .delta = 0.31f,
                     .final_time_other = 10.8f};
    event.racers.push_back(racer);
  }
  // Pairings hold racer indices. The first round pairs neighbours in the qualifying order 2, 0, 3,
  // 1, giving 2 against 0 and 3 against 1; the second takes one racer from each pair.
  event.rounds[0] = {{2, 0}, {3, 1}};
  event.rounds[1] = {{2, 3}};
  return event;
}

TEST(event_record, an_event_reads_back_as_it_was_written) {
  const event_record event = sample_event();
  EXPECT_EQ(decode_event(encode_event(event)), event);

  // Cutting the ladder to two racers leaves only indices 0 and 1, so the rival, the qualifiers and
  // the rounds have to change with it, or they would point at racers who are gone.
  event_record duel = event;
  duel.type = event_type::rival;
  duel.stage = event_stage::rival_round_3;
  duel.rival_race_player_win_count = duel.rival_race_rival_win_count = 1;
  duel.racers.resize(2);
  duel.rival = 1;
  duel.qualifiers.clear();
  duel.rounds = {};
  EXPECT_EQ(decode_event(encode_event(duel)), duel);
}

TEST(event_record, a_cut_or_altered_file_is_refused) {
  const bytes whole = encode_event(sample_event());
  for (std::size_t length = 0; length < whole.size(); ++length) {
    EXPECT_FALSE(decode_event(byte_view{whole}.first(length))) << "cut to " << length;
  }
  for (std::size_t at = 0; at < whole.size(); ++at) {
    bytes altered = whole;
    // Exclusive-or flips one bit whatever the byte holds, so no byte can be altered into itself.
    altered[at] ^= 0x10;
    EXPECT_FALSE(decode_event(altered)) << "byte " << at << " altered";
  }
  bytes longer = whole;
  longer.push_back(0);
  EXPECT_FALSE(decode_event(longer));
}

// Each of these is written with a sound checksum, so only the reader's judgement can refuse it.
TEST(event_record, an_event_that_could_not_be_running_is_refused) {
  const std::vector<std::pair<const char*, std::function<void(event_record&)>>> impossible{
      {"a quick race has no second round", [](auto& e) { e.type = event_type::quick_race; }},
      {"a finished event", [](auto& e) { e.stage = event_stage::finished; }},
      {"a ladder that has not raced", [](auto& e) { e.stage = event_stage::qualifying_round_1; }},
      {"a rival already beaten",
       [](auto& e) {
         e.type = event_type::rival, e.stage = event_stage::rival_round_3;
         e.rival_race_player_win_count = 2;
       }},
      {"an unknown mode", [](auto& e) { e.race_mode = race_mode::jetsprint; }},
      {"an unknown length", [](auto& e) { e.race_length = static_cast<race_length>(2); }},
      {"an unknown lane", [](auto& e) { e.player_lane = static_cast<direction>(-1); }},
      {"a fee in experience", [](auto& e) { e.entry_currency = payout_type::exp; }},
      {"a negative fee", [](auto& e) { e.entry_fee = -1; }},
      {"the player as their own rival", [](auto& e) { e.rival = 0; }},
      {"a rival who is not there", [](auto& e) { e.rival = 4; }},
      {"a qualifier twice",
       [](auto& e) {
         // Still four entries, all in range, but 2 stands twice and 3 is absent, so checking
         // length and range is not enough.
         e.qualifiers = {2, 0, 2, 1};
       }},
      {"a qualifier missing",
       [](auto& e) {
         // These three are distinct and in range; only the count, one short of the four racers,
         // gives them away.
         e.qualifiers = {2, 0, 3};
       }},
      {"a pairing with a stranger",
       [](auto& e) {
         e.rounds[1] = {{2, 7}};
       }},
      {"a racer paired with itself",
       [](auto& e) {
         // Index 3 exists, so a range check alone would let this pairing through, unlike the 7
         // above.
         e.rounds[1] = {{3, 3}};
       }},
      {"a winner who is not there", [](auto& e) { e.winner = 9; }},
  };
  for (const auto& [what, spoil] : impossible) {
    // A new sample for each case keeps one spoiled field from carrying over into the next.
    event_record event = sample_event();
    spoil(event);
    EXPECT_FALSE(decode_event(encode_event(event))) << what;
  }
}

}  // namespace
}  // namespace kelvara
