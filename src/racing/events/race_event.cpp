/*
 * Moves an event through its stages and names it for display. A table with one row per event type
 * holds the texts and the first and last stage, so the methods look up their row and need no
 * branches by type.
 */
#include "racing/events/race_event.h"

#include <algorithm>
#include <array>

namespace kelvara {
namespace {

// Rows are found by the number of the event type, so a new type needs its row at the matching
// position.
struct event_kind {
  std::string_view id;
  std::string_view title;
  std::string_view badge;
  event_stage first_stage;
  event_stage last_stage;
  /// The home strip's own event is no contest: its stage stays where it was put.
  bool keeps_stage = false;
};

using stages = event_stage;

/// By `event_type`.
constexpr std::array<event_kind, 7> kinds{{
    {"points", "Points Event", "badge_points", stages::qualifying_round_1,
     stages::elimination_round_4},
    {"rival", "Rival Event", "badge_rival", stages::rival_round_1, stages::rival_round_3},
    {"quick_race", "Quick Race", "badge_time_trial", stages::quick_race, stages::quick_race},
    {"championship", "Championship", "badge_championship", stages::qualifying_round_1,
     stages::elimination_round_4},
    {"test", "Test Run", "badge_time_trial", stages::test, stages::test},
    {"home", "Home", "badge_time_trial", stages::test, stages::test, true},
    {"license_test", "License Test", "badge_time_trial", stages::test, stages::test},
}};

// Indexed by the value of event_stage, so the titles have to follow the order of its declaration.
constexpr auto stage_titles = std::to_array<std::string_view>(
    {"Final Round", "Final Round", "Round 1", "Round 2", "Round 3", "Qualifiers Round 1 of 2",
     "Qualifiers Round 2 of 2", "Preliminaries", "Quarter-finals", "Semi-finals", "Finals",
     "Finished!"});

// A type beyond the table throws std::out_of_range.
const event_kind& kind_of(event_type type) {
  return kinds.at(static_cast<std::size_t>(type));
}

}  // namespace

race_event::race_event(event_type kind, Location* venue) : type(kind), location(venue) {
  reset_stage();
}

// The win counts are cleared even for the kind that keeps its stage.
void race_event::reset_stage() {
  if (!kind_of(type).keeps_stage) {
    stage = kind_of(type).first_stage;
  }
  rival_race_player_win_count = 0;
  rival_race_rival_win_count = 0;
}

void race_event::next_stage() {
  if (kind_of(type).keeps_stage) {
    return;
  }
  // The counts stay at 0 outside rival events, so this ends only a duel, possibly before its third
  // round.
  const bool duel_decided =
      std::max(rival_race_player_win_count, rival_race_rival_win_count) >= wins_to_beat_a_rival;
  const bool over = duel_decided || stage >= kind_of(type).last_stage;
  // Adds one to the stage's number, so the stages of a kind have to be declared one after another
  // in racing order. A test run, whose first stage is also its last, goes straight to finished.
  stage = over ? event_stage::finished : static_cast<event_stage>(static_cast<int>(stage) + 1);
}

std::string_view race_event::get_type_string() const {
  return kind_of(type).id;
}

std::string_view race_event::title() const {
  return kind_of(type).title;
}

std::string_view race_event::badge() const {
  return kind_of(type).badge;
}

std::string_view race_event::stage_title() const {
  return stage_titles.at(static_cast<std::size_t>(stage));
}

bool race_event::at_first_stage() const {
  return stage == kind_of(type).first_stage;
}

}  // namespace kelvara
