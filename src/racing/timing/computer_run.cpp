/*
 * Reads the tiers and draws a computer's run from one of them. `draw` settles a base time, adds a
 * random loss, scales by the heat level, and then has `plan_motion` derive speeds from those
 * times. The draws share one random source, so reordering them changes the run that a given state
 * of it yields.
 */
#include "racing/timing/computer_run.h"

#include <algorithm>

#include "engine/core/data_node.h"
#include "engine/core/random.h"
#include "racing/strip/strip_layout.h"

namespace kelvara {
namespace {

using engine::random_source;
using engine::vec2;

constexpr float short_race_share = 0.775f;
/// Above this heat level every tier matches the player.
constexpr int low_heat = 2;
constexpr float most_package_spent_reacting = 0.9f;
/// The run-up's duration, as a share of the run's.
const vec2 launch_share{0.1618f, 0.24f};

/// What the heat levels multiply the package, or a heads-up time, by.
using heat_table = std::array<vec2, 5>;
const heat_table package_heat{
    {{1, 1}, {0.975f, 0.975f}, {0.95f, 0.95f}, {0.875f, 0.935f}, {0.9f, 0.95f}}};
const heat_table heads_up_heat{
    {{1, 1}, {0.975f, 0.975f}, {0.95f, 0.95f}, {0.9f, 0.95f}, {0.875f, 0.935f}}};

float between(vec2 bounds, random_source& random) {
  return random.range(bounds.x, bounds.y);
}

float heat_factor(const heat_table& table, int heat_level, random_source& random) {
  // A negative level becomes a huge row number, so it gets the neutral factor 1, as does a level
  // past the table.
  const auto row = static_cast<std::size_t>(heat_level);
  return row < table.size() ? between(table[row], random) : 1;
}

float base_time(const computer_tier& tier, const computer_brief& brief) {
  if (brief.mode == race_mode::drag_indexed) {
    return brief.index_time;
  }
  const auto column = static_cast<std::size_t>(brief.classification);
  float time = tier.quarter_time[column < tier.quarter_time.size() ? column : 0];
  if (brief.length == race_length::drag_1000) {
    time *= short_race_share;
  }
  const bool matches = tier.matches_player || brief.heat_level > low_heat;
  // The player's time can only speed the computer up: a base of 9.5 drops to a recent 9.1, but
  // stays at 9.5 against 10.0. The base has been scaled to the shorter race by now, because
  // `recent_time` is for this race's length.
  return matches && brief.recent_time != 0 ? std::min(time, brief.recent_time) : time;
}

/// Two stretches of steady acceleration: the run-up, and the timed distance.
void plan_motion(computer_run& run, race_length length, random_source& random) {
  const float launch_seconds = run.finish_time * between(launch_share, random);
  const float distance = strip_layout::distance_of(strip_layout::finish_beam(length));
  run.start_time = run.beam_time - launch_seconds;
  // From rest the mean speed is half the end speed, hence the 2: a launch of 2 s gives about 35.13
  // m/s.
  run.velocity_beam = 2 * strip_layout::run_up / launch_seconds;
  // The mean of the two speeds has to cover the distance in `finish_time`. For 402.3 m in 10 s the
  // speeds must add up to 80.47, so 35.13 at the beam leaves about 45.3 m/s.
  run.velocity_finish = 2 * distance / run.finish_time - run.velocity_beam;
}

}  // namespace

computer_tiers read_computer_tiers(const engine::data_node& node) {
  computer_tiers tiers;
  for (const engine::data_node& entry : node.members()) {
    computer_tier& tier = tiers[entry.key()];
    const auto times = entry["quarter_time"].as_list<float>();
    // Checked before the copy, as a longer list would run past the end of the fixed array.
    entry["quarter_time"].require(times.size() == tier.quarter_time.size(),
                                  "must hold a time for each drag class");
    std::ranges::copy(times, tier.quarter_time.begin());
    tier.package = entry["package"].as<vec2>();
    tier.heads_up_spread = entry["heads_up_spread"].as<vec2>();
    tier.slowest_reaction = entry["slowest_reaction"].as<float>();
    tier.matches_player = entry.get("matches_player", true);
  }
  return tiers;
}

computer_run computer_run::draw(const computer_tier& tier, const computer_brief& brief,
                                random_source& random) {
  computer_run run;
  run.dial_in_time = base_time(tier, brief);
  if (brief.mode == race_mode::drag_heads_up) {
    run.finish_time = run.dial_in_time + between(tier.heads_up_spread, random);
    run.beam_time = random.range(0.0f, tier.slowest_reaction);
    run.finish_time *= heat_factor(heads_up_heat, brief.heat_level, random);
  } else {
    float package = between(tier.package, random);
    package *= heat_factor(package_heat, brief.heat_level, random);
    // Splits the package between reaction and run: 0.20 with half spent reacting gives a reaction
    // of 0.10 and a run 0.10 over the dial-in. Since at most nine tenths go to the reaction, a
    // positive package keeps the run from breaking out.
    run.beam_time = package * random.range(0.0f, most_package_spent_reacting);
    run.finish_time = run.dial_in_time + (package - run.beam_time);
  }
  plan_motion(run, brief.length, random);
  return run;
}

// The run's times count from green but the curve's from the start of the countdown, so the
// countdown is added: a start at -1.9 with a countdown of 10 falls at 8.1.
engine::curve computer_run::velocity_curve(float countdown) const {
  return {{0, 0},
          {countdown + start_time, 0},
          {countdown + beam_time, velocity_beam},
          {countdown + finish_time, velocity_finish}};
}

}  // namespace kelvara
