#pragma once

#include <array>
#include <map>
#include <string>

#include "boat_model/boat_classification.h"
#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "racing/race_types.h"

namespace kelvara::engine {
class data_node;
class random_source;
}  // namespace kelvara::engine

namespace kelvara {

/// How well the computer drives at one sponsor's events. Pairs are the bounds of a draw.
struct computer_tier {
  std::array<float, drag_class_count> quarter_time{};
  engine::vec2 package;          ///< Indexed and bracket: seconds over a perfect run.
  engine::vec2 heads_up_spread;  ///< Heads-up: seconds added to the time.
  float slowest_reaction = 0;    ///< Heads-up.
  /// Whether it matches a faster player even while the heat is low.
  bool matches_player = true;
};

/// By sponsor.
using computer_tiers = std::map<std::string, computer_tier, std::less<>>;
computer_tiers read_computer_tiers(const engine::data_node& node);

/// What the computer is up against.
struct computer_brief {
  boat_classification classification = boat_classification::drag_pwc;
  race_mode mode = race_mode::drag_heads_up;
  race_length length = race_length::drag_quarter;
  int heat_level = 0;
  float index_time = 0;
  /// The player's latest time over this length; 0 for none.
  float recent_time = 0;
};

/// The computer's run. It is not simulated: the times are drawn, and the boat is towed to match.
struct computer_run {
  static computer_run draw(const computer_tier& tier, const computer_brief& brief,
                           engine::random_source& random);

  /// Metres per second, over the seconds since a countdown of that length began.
  engine::curve velocity_curve(float countdown) const;

  float dial_in_time = 0;
  float start_time = 0;   ///< When it starts to roll, counted from green.
  float beam_time = 0;    ///< Its reaction.
  float finish_time = 0;  ///< From the 0-ft beam.
  float velocity_beam = 0;
  float velocity_finish = 0;
};

}  // namespace kelvara
