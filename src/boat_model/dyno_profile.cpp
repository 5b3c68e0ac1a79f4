/*
 * Derives torque and horsepower at eleven rpm points from a base curve and the gains of parts and
 * tuning. The gains add up in two modifier lists, one without and one with nitrous, and calculate
 * applies each list to the same base. Load the base, the parts and the tuning in any order, then
 * call calculate. The load methods for parts and tuning never reset the modifiers, so loading a
 * part twice counts it twice and a new setup needs a new object.
 */
#include "boat_model/dyno_profile.h"

#include <algorithm>
#include <cmath>

#include "boat_model/boat_profile.h"

namespace kelvara {
namespace {

using shape = std::array<float, dyno_profile::point_count>;

constexpr float rpm_step = 1000;
constexpr float top_rpm = 10000;
// Horsepower is torque in pound-feet times rpm, divided by 5252, so the two figures meet at that
// rpm.
constexpr float torque_equals_horsepower_rpm = 5252;
constexpr float rated_rpm = 5000;  // Where a configuration's horsepower is quoted.
constexpr float idle_torque_share = 0.25f;
constexpr float top_torque_share = 0.35f;
constexpr float average_divisor = 10;  // Steps, not points.

constexpr shape flat_response{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
constexpr shape turbo_response{0, 0.1f, 0.2f, 0.5f, 0.7f, 1, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f};
constexpr shape vtec_response{0, 0, 0, 0, 0, 0.5f, 0.6f, 0.7f, 0.7f, 0.7f, 0.7f};
constexpr shape power_response{1, 1, 1, 1, 1, 1, 0.9f, 0.75f, 0.65f, 0.45f, 0.25f};
constexpr float supercharger_efficiency = 0.8f;

// The best mixture and timing of an engine that breathes unaided, and what missing them costs.
constexpr shape tuning_target{0, 0, 0, 0, 0, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f};
constexpr float best_tuning_gain = 0.05f;
constexpr float loss_per_deviation = 0.5f;

float rpm_at(std::size_t point) {
  return static_cast<float>(point) * rpm_step;
}

/// How much richer the mixture, and how much later the spark, the fitted parts want.
float tuning_offset(const boat_profile& boat) {
  const float nitrous = boat.equipped("engine_nos") ? 0.1f : 0.0f;
  // The first intake that matches decides, and nitrous adds its share on top: a twin turbo with
  // nitrous gives 0.1 + 0.2 = 0.3.
  if (boat.equipped("engine_part_intake_supercharger") ||
      boat.equipped("engine_part_intake_turbo_single")) {
    return nitrous + 0.1f;
  }
  if (boat.equipped("engine_part_intake_turbo_twin")) {
    return nitrous + 0.2f;
  }
  if (boat.equipped("engine_part_intake_turbo_supercharger")) {
    return nitrous + 0.3f;
  }
  return nitrous;
}

void calculate_output(const dyno_profile::points& base, const dyno_profile::points& modifier,
                      dyno_profile::points& torque, dyno_profile::points& horsepower) {
  for (std::size_t i = 0; i < base.size(); ++i) {
    // Gains are shares of the base, not torque: a base of 400 with a modifier of 0.5 gives 600,
    // which at 5000 rpm is about 571 horsepower. At point 0 the rpm is 0, so horsepower is 0
    // whatever the torque.
    torque[i].value = base[i].value + base[i].value * modifier[i].value;
    horsepower[i].value = rpm_at(i) * torque[i].value / torque_equals_horsepower_rpm;
  }
}

engine::curve to_curve(const dyno_profile::points& points) {
  engine::curve curve;
  for (const data_point& point : points) {
    curve.add_key({point.index, point.value});
  }
  return curve;
}

float maximum(const dyno_profile::points& points) {
  return std::ranges::max(points, {}, &data_point::value).value;
}

float average(const dyno_profile::points& points) {
  float sum = 0;
  for (const data_point& point : points) {
    sum += point.value;
  }
  return sum / average_divisor;
}

}  // namespace

dyno_profile::dyno_profile() {
  // Sets the rpm of each point once. The other methods write only the values and rely on these
  // indexes, as when the base torque is evaluated or a curve is keyed.
  for (points* list :
       {&torque_base, &torque_modifier, &torque_modifier_alt, &torque_calculated,
        &torque_calculated_alt, &horsepower_calculated, &horsepower_calculated_alt}) {
    for (std::size_t i = 0; i < point_count; ++i) {
      (*list)[i] = {rpm_at(i), 0};
    }
  }
}

void dyno_profile::load_base_torque_by_horsepower(float horsepower, float peak_rpm) {
  // The torque that gives the quoted power at 5000 rpm becomes the peak, wherever peak_rpm puts
  // it. For 500 horsepower that is 525.2, falling to a quarter, 131.3, at 0 rpm. The peak must lie
  // between 0 and 10,000 rpm to keep the three keys in order.
  const float peak_torque = horsepower * torque_equals_horsepower_rpm / rated_rpm;
  const engine::curve share{{0, idle_torque_share}, {peak_rpm / top_rpm, 1}, {1, top_torque_share}};
  for (data_point& point : torque_base) {
    point.value = share.evaluate(point.index / top_rpm) * peak_torque;
  }
}

void dyno_profile::load_turbo(float value, config boost) {
  add_boosted(value, turbo_response, boost);
}

void dyno_profile::load_supercharger(float value, config boost) {
  add_boosted(supercharger_efficiency * value, flat_response, boost);
}

void dyno_profile::load_turbosupercharger(float value, config boost) {
  add_boosted(value, flat_response, boost);
}

void dyno_profile::load_vtec(float value) {
  for (std::size_t i = 0; i < point_count; ++i) {
    add_gain(i, value * vtec_response[i]);
  }
}

void dyno_profile::load_power(float value) {
  for (std::size_t i = 0; i < point_count; ++i) {
    add_gain(i, value * power_response[i]);
  }
}

void dyno_profile::load_nos(float value, config nitrous) {
  // Only the nitrous list gains here, so the normal output stays as it was. An empty curve counts
  // as full nitrous at every rpm.
  const shape share = resample(nitrous, full_nitrous, full_nitrous);
  for (std::size_t i = 0; i < point_count; ++i) {
    torque_modifier_alt[i].value += value * share[i];
  }
}

void dyno_profile::load_tuning(const boat_profile& boat) {
  const tuning_profile& tuning = boat.engine_profile().tuning_profile();
  if (boat.equipped("tuning_fuel_kit")) {
    add_tuning(tuning.config_fuel, tuning_offset(boat));
  }
  if (boat.equipped("tuning_timing_kit")) {
    // The same offset raises the fuel target but lowers the timing target. With an offset of 0.2
    // at 7000 rpm, the fuel target is 0.15 + 0.2 = 0.35 and the timing target 0.15 - 0.2 = -0.05.
    add_tuning(tuning.config_timing, -tuning_offset(boat));
  }

  // Dividing by 1 keeps the boost in its own units, unlike the shares used for gains. This runs
  // without any kit too, and the old keys are cleared so that a second call does not add to them.
  const shape boost = resample(tuning.config_boost, 1, full_boost);
  curve_boost.clear();
  for (std::size_t i = 0; i < point_count; ++i) {
    curve_boost.add_key({rpm_at(i), boost[i]});
  }
}

void dyno_profile::calculate() {
  calculate_output(torque_base, torque_modifier, torque_calculated, horsepower_calculated);
  calculate_output(torque_base, torque_modifier_alt, torque_calculated_alt,
                   horsepower_calculated_alt);
  curve_horsepower = to_curve(horsepower_calculated);
  curve_horsepower_alt = to_curve(horsepower_calculated_alt);
  // The peak and average figures describe the engine without nitrous.
  tq_max = maximum(torque_calculated);
  tq_avg = average(torque_calculated);
  hp_max = maximum(horsepower_calculated);
  hp_avg = average(horsepower_calculated);
}

/// Reads a tuning curve as steps: a setting holds up to and including its own rpm.
dyno_profile::shape dyno_profile::resample(config curve, float max, float when_empty) {
  shape samples;
  samples.fill(when_empty / max);
  std::size_t step = 0;
  for (std::size_t i = 0; i < point_count && !curve.empty(); ++i) {
    // With 5 at 3000 rpm and 8 at 6000, and a max of 10, points up to 3000 read 0.5 and all later
    // ones 0.8, since the last setting holds to the end. At most one step is taken per point, so
    // the curve must rise in rpm with settings at least 1000 apart.
    if (rpm_at(i) > curve[step].index && step + 1 < curve.size()) {
      ++step;
    }
    samples[i] = curve[step].value / max;
  }
  return samples;
}

// Parts that work without nitrous also work while it fires, so their gain goes into both lists.
void dyno_profile::add_gain(std::size_t point, float gain) {
  torque_modifier[point].value += gain;
  torque_modifier_alt[point].value += gain;
}

void dyno_profile::add_boosted(float value, const shape& response, config boost) {
  const shape share = resample(boost, full_boost, full_boost);
  for (std::size_t i = 0; i < point_count; ++i) {
    add_gain(i, value * response[i] * share[i]);
  }
}

void dyno_profile::add_tuning(config curve, float target_offset) {
  const shape setting = resample(curve, 1, 0);
  for (std::size_t i = 0; i < point_count; ++i) {
    const float deviation = std::abs(tuning_target[i] + target_offset - setting[i]);
    // A perfect setting gains 5 %, a deviation of 0.1 gains nothing, and from 0.2 on the loss
    // stays at 5 %. Each kit is scored separately.
    add_gain(i, std::max(best_tuning_gain - loss_per_deviation * deviation, -best_tuning_gain));
  }
}

}  // namespace kelvara
