#pragma once

#include <vector>

#include "boat_model/data_point.h"

namespace kelvara {

class boat_profile;
struct part;

constexpr float full_boost = 30;
constexpr float full_nitrous = 550;

/// One tuning setup of an engine. The rpm curves are kept in ascending rpm order.
struct tuning_profile {
  float dial_in_time = 16;  ///< Seconds, for bracket racing.
  float prop_pitch = 0;
  float prop_rake = 0;
  float prop_diameter = 0;
  float prop_shaft_angle = 5;  ///< Degrees.
  float rpm_launch = 3500;
  float rpm_shift_light = 6000;
  float rpm_rev_limit = 9000;
  bool dyno_updated = false;  ///< Has been on the dyno since the last part change.
  /// Nothing computes these three, but boat files hold them.
  float max_torque = 0;
  float max_horsepower = 0;
  float max_rpm = 0;

  std::vector<data_point> config_boost = flat_curve(full_boost);  ///< 0 to `full_boost`.
  std::vector<data_point> config_fuel = flat_curve(0);            ///< -1 to 1.
  std::vector<data_point> config_timing = flat_curve(0);          ///< -1 to 1.
  std::vector<data_point> config_nos = flat_curve(full_nitrous);  ///< 0 to `full_nitrous`.
  std::vector<data_point> config_transmission{{1, 1}};            ///< Gear and ratio.

  /// Resets every setting and curve; what the dyno recorded stays.
  void load_default_tuning();
  /// Lays the kit's own curve afresh, with as many points as its brand offers.
  void load_default_tuning(const part& kit, const boat_profile& boat);
  /// Rebuilds the gear table for the boat's gearbox.
  void load_transmission_config(const boat_profile& boat);
  /// Empties the five curves.
  void clear();
  /// The setup for another boat: everything but the dial-in, which is the owner's own and starts
  /// at 0. A plain copy keeps it, as a snapshot of the same boat must.
  tuning_profile clone() const;

  bool operator==(const tuning_profile&) const = default;

 private:
  static std::vector<data_point> flat_curve(float value);
};

}  // namespace kelvara
