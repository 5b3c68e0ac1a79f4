#include "simulation/engine/engine_formulas.h"

#include <algorithm>

#include "engine/core/curve.h"

namespace kelvara {
namespace {

constexpr float spin_down_seconds = 1.4f;
constexpr float slowest_spin_up_seconds = 3.6f;
constexpr float most_seconds_saved = 3.5f;
constexpr float horsepower_per_second_saved = 2000;

// Power counts in two bands: quickly up to a street engine's, and then slowly without limit.
constexpr float street_horsepower = 500;
constexpr float race_horsepower_span = 4000;

constexpr float base_thrust = 4000;
constexpr float thrust_per_band = 5000;
constexpr float thrust_share_at_ratio_two = 0.7f;
constexpr float thrust_share_per_ratio = 0.3f;

constexpr float street_speed_gain = 0.25f;
constexpr float race_speed_gain = 0.15f;
constexpr float race_speed_from_horsepower = 1000;
constexpr float speed_gain_per_ratio = 0.1f;

float street_band(const engine_power& power) {
  return std::min(power.active() / street_horsepower, 1.0f);
}

float race_band(float horsepower, float from) {
  return std::max((horsepower - from) / race_horsepower_span, 0.0f);
}

}  // namespace

float spin_up_seconds(float throttle, float horsepower) {
  if (throttle == 0) {
    return spin_down_seconds;
  }
  return slowest_spin_up_seconds -
         std::min(horsepower / horsepower_per_second_saved, most_seconds_saved);
}

float smooth_damp(float value, float target, float& rate, float smooth_seconds,
                  float step_seconds) {
  const float omega = 2 / std::max(smooth_seconds, 0.0001f);
  const float x = omega * step_seconds;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);  // close to exp(-x)
  const float gap = value - target;
  const float travel = (rate + omega * gap) * step_seconds;
  rate = (rate - omega * travel) * decay;
  const float result = target + (gap + travel) * decay;
  if (gap * (result - target) < 0) {
    rate = 0;
    return target;
  }
  return result;
}

float thrust_share(float speed_share) {
  static const engine::curve share{{0, 1}, {0.5f, 0.95f}, {1, 0}};
  return share.evaluate(speed_share);
}

// The race band always reads the nitrous curve: merely carrying a tank makes a strong engine pull.
float thrust_ceiling(const engine_power& power, float gear_ratio) {
  const float gear_penalty =
      gear_ratio <= 1
          ? 1
          : std::min(thrust_share_at_ratio_two + thrust_share_per_ratio * (2 - gear_ratio), 1.0f);
  return base_thrust + gear_penalty * thrust_per_band * street_band(power) +
         gear_penalty * thrust_per_band * race_band(power.nitrous, street_horsepower);
}

// Here it always reads the plain one: nitrous gets a strong boat to its top speed, not beyond.
float speed_ceiling_factor(const engine_power& power, float gear_ratio) {
  return 1 + street_speed_gain * street_band(power) + speed_gain_per_ratio * (gear_ratio - 1) +
         race_speed_gain * race_band(power.plain, race_speed_from_horsepower);
}

}  // namespace kelvara
