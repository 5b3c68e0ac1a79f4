#pragma once

#include <array>
#include <span>

#include "boat_model/data_point.h"
#include "engine/core/curve.h"

namespace kelvara {

class boat_profile;

/// An engine's torque and horsepower from 0 to 10,000 rpm, derived from its parts and tuning.
/// Each `_alt` member is its neighbour with the nitrous firing.
class dyno_profile {
 public:
  static constexpr std::size_t point_count = 11;
  using points = std::array<data_point, point_count>;  ///< Point i is at i x 1000 rpm.
  using config = std::span<const data_point>;          ///< A curve of a tuning setup.

  points torque_base;
  points torque_modifier, torque_modifier_alt;  ///< Gain over the base: 0.5 is +50 %.
  points torque_calculated, torque_calculated_alt;
  points horsepower_calculated, horsepower_calculated_alt;
  float hp_max = 0;
  float hp_avg = 0;
  float tq_max = 0;
  float tq_avg = 0;
  float rpm_max = 0;
  engine::curve curve_horsepower, curve_horsepower_alt;  ///< By rpm.
  engine::curve curve_boost;                             ///< By rpm, 0 to `full_boost`.

  dyno_profile();

  void load_base_torque_by_horsepower(float horsepower, float peak_rpm);

  /// Each of these adds one part's gain to the modifiers.
  void load_turbo(float value, config boost);
  void load_supercharger(float value, config boost);
  void load_turbosupercharger(float value, config boost);
  void load_vtec(float value);
  void load_power(float value);
  void load_nos(float value, config nitrous);
  /// Rewards or punishes the mixture and timing that the boat's kits set, and keys `curve_boost`.
  void load_tuning(const boat_profile& boat);

  /// Works out everything else from the base torque and the modifiers.
  void calculate();

 private:
  using shape = std::array<float, point_count>;

  static shape resample(config curve, float max, float when_empty);
  void add_gain(std::size_t point, float gain);
  void add_boosted(float value, const shape& response, config boost);
  void add_tuning(config curve, float target_offset);
};

}  // namespace kelvara
