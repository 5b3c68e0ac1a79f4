#pragma once

// The vocabulary of a race. Several of these values are saved or sent to the other player.

namespace kelvara {

/// How a round is won. Only the three drag modes have rules.
enum class race_mode {
  drag_indexed,
  drag_bracket,
  drag_heads_up,
  jetsprint,
  circuit_inshore,
  circuit_outshore,
};

enum class race_length { drag_quarter, drag_1000 };

/// The timing beams, by their distance in feet.
enum class timestamp_type {
  distance_0,
  distance_60,
  distance_660,
  distance_875,
  distance_1000,
  distance_1320,
};

/// A lane of the strip.
enum class direction { east, west };

constexpr direction opposite(direction lane) {
  return lane == direction::east ? direction::west : direction::east;
}

/// Who drives a timed boat.
enum class drag_player_type { player, computer, player_networked, opponent_networked };

/// How the player's round ended.
enum class result_type {
  disqualified_forfeit,
  disqualified_red_light,
  disqualified_time_race,
  disqualified_time_prep,
  disqualified_placement,
  disqualified_out_of_bounds,
  disqualified_wipeout,
  disqualified_engine_failure,
  disqualified_breakout,
  round_lost,
  round_bonus,
  rival_defeated,
  third,
  second,
  first,
};

constexpr bool is_rewarded(result_type result) {
  return result >= result_type::round_bonus;
}

/// Ruled out of the round, as against beaten in it.
constexpr bool is_disqualification(result_type result) {
  return result < result_type::round_lost;
}

enum class event_type { points, rival, quick_race, championship, test, home, license_test };

enum class event_stage {
  test,
  quick_race,
  rival_round_1,
  rival_round_2,
  rival_round_3,
  qualifying_round_1,
  qualifying_round_2,
  elimination_round_1,
  elimination_round_2,
  elimination_round_3,
  elimination_round_4,
  finished,
};

}  // namespace kelvara
