#pragma once

#include "engine/core/curve.h"

namespace kelvara {

/// What follows from a boat's parts, tuning and levels. `boat_profile::load_stats` fills it, and it
/// is never saved.
struct boat_ratings {
  /// Sums of what each part lacks in durability. A higher rating wears less but fails more often.
  float durability_rating_engine = 0;
  float durability_rating_hull = 0;
  float durability_rating_prop = 0;
  float balance_rating = 0;
  float weight_rating = 0;
  float strength_rating = 0;
  float drag_rating = 0;  ///< Summed like the others; the physics ignores it.
  float speed_rating = 0;
  float max_speed_rating = 0;

  /// Cash for a repair from nothing to full health.
  float repair_cost_engine = 0;
  float repair_cost_hull = 0;
  float repair_cost_propulsion = 0;

  float calculated_max_speed = 0;       ///< What the hull could do, in mph.
  float calculated_adjusted_speed = 0;  ///< What drive and power make of that, in mph.
  float calculated_mass = 0;
  float calculated_angular_drag = 0;
  float calculated_engine_failure_chance = 0;  ///< Per run, 0 to 1.
  float calculated_discount_engine = 0;
  float calculated_discount_prop = 0;
  float calculated_discount_hull = 0;
  float calculated_bonus_sponsorship = 0;
  int calculated_fuel_count = 0;  ///< Runs in a full tank.
  engine::curve prop_slip_curve;  ///< Share of the thrust that reaches the water, by mph.
};

}  // namespace kelvara
