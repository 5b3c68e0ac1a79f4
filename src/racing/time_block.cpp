/*
 * Decides a round from the records of two runs. `calculate_winner` copies both finish times into
 * the run it is called on, then `judge` works through packages, fouls and the mode's own
 * comparison. The helpers read the second run's finish from `first.final_time_other`, not from
 * `second`, so those copies must be made first. An undecided round marks no winner and leaves
 * `delta` as it was.
 */
#include "racing/time_block.h"

#include <cmath>
#include <optional>

namespace kelvara {
namespace {

struct decision {
  bool first_wins;
  float delta;
};

/// A foul settles the round before times are compared. Of two red lights the later one wins.
std::optional<decision> judge_fouls(const time_block& first, const time_block& second) {
  const decision lost{false, -first.final_time_other};
  if (first.disqualified_forced) {
    return lost;
  }
  if (second.disqualified_forced) {
    return decision{true, first.final_time};
  }
  if (!first.is_red_light() && !second.is_red_light()) {
    return std::nullopt;
  }
  // One comparison also covers a single red light: 0.4 beats -0.05, just as -0.05 beats -0.12.
  return first.time_0 > second.time_0 ? decision{true, first.final_time} : lost;
}

/// Both slips print the package, so it is written even when a foul settles the round first. A run
/// that never reached the finish has none.
void write_packages(time_block& first, time_block& second) {
  if (first.final_time > 0) {
    // A reaction of 0.05 and a run of 10.08 on a dial-in of 10.00 make a package of 0.13.
    first.total_package_time = first.time_0 + (first.final_time - first.dial_in_time);
  }
  if (first.final_time_other > 0) {
    second.total_package_time = second.time_0 + (first.final_time_other - second.dial_in_time);
  }
}

decision judge_packages(const time_block& first, const time_block& second) {
  // An unreached finish holds 0, which is below any positive dial-in, so a boat that stopped on
  // the way counts here as broken out.
  const bool first_broke_out = first.final_time < first.dial_in_time;
  const bool second_broke_out = first.final_time_other < second.dial_in_time;
  if (first_broke_out != second_broke_out) {
    return {second_broke_out, first.final_time};
  }
  // Reached when both broke out or neither did. The smaller package wins, and a tie goes to
  // `first`.
  return {first.total_package_time <= second.total_package_time,
          -std::abs(first.total_package_time - second.total_package_time)};
}

decision judge_heads_up(const time_block& first, const time_block& second) {
  const float first_total = first.time_0 + first.final_time;
  const float second_total = second.time_0 + first.final_time_other;
  return {first_total < second_total, -std::abs(first_total - second_total)};
}

std::optional<decision> judge(time_block& first, time_block& second) {
  if (first.race_mode == race_mode::drag_indexed || first.race_mode == race_mode::drag_bracket) {
    write_packages(first, second);
  }
  if (const auto foul = judge_fouls(first, second)) {
    return foul;
  }
  switch (first.race_mode) {
    case race_mode::drag_indexed:
    case race_mode::drag_bracket:
      return judge_packages(first, second);
    case race_mode::drag_heads_up:
      return judge_heads_up(first, second);
    default:
      return std::nullopt;
  }
}

}  // namespace

float time_block::finish_time(race_length length) const {
  return length == race_length::drag_1000 ? time_1000 : time_1320;
}

void time_block::set_finish_time(race_length length, float time) {
  (length == race_length::drag_1000 ? time_1000 : time_1320) = time;
}

// Members not named here return to their default initialisers, so a new field is cleared unless it
// is added to the list.
void time_block::reset() {
  *this = {.race_mode = race_mode,
           .dial_in_time = dial_in_time,
           .delta = delta,
           .final_time = final_time,
           .final_time_other = final_time_other};
}

void time_block::force_disqualify() {
  disqualified = true;
  disqualified_forced = true;
}

void time_block::force_win() {
  disqualified = true;
  won_round = true;
}

void time_block::calculate_winner(time_block& other, race_length length) {
  final_time = finish_time(length);
  final_time_other = other.finish_time(length);
  if (const auto result = judge(*this, other)) {
    (result->first_wins ? *this : other).won_round = true;
    delta = result->delta;
  }
}

}  // namespace kelvara
