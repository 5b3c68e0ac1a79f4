#pragma once

#include <array>

#include "boat_model/boat_classification.h"

namespace kelvara {

struct core_data;

/// The numbers that pace the career.
struct career_tuning {
  struct drag_class {
    /// Quarter-mile seconds.
    float index = 0;
    float license_time = 0;
    float reward_modifier = 1;
  };

  static const career_tuning& shipped();

  /// A class that is not raced counts as the slowest.
  const drag_class& of(boat_classification classification) const;

  // Heat follows the player's recent form: it quickens the computer and draws out the rivals.
  void add_heat(core_data& player) const;
  void subtract_heat(core_data& player) const;

  std::array<drag_class, drag_class_count> classes;
  int heat_points_win = 0;
  int heat_points_loss = 0;
};

}  // namespace kelvara
