/*
 * Simulates a boat's engine, from throttle to engine speed to thrust on the hull. Loading takes
 * limits, gears, sounds and effects from the profile, and starting the engine opens the input and
 * picks a gear. Each physics step then works out rpm first and thrust from it, and pushes the boat
 * only while the engine is on. Networked, dyno and preview boats leave that path early and only
 * show or sound the engine.
 */
#include "simulation/engine/engine_controller.h"

#include "boat_model/boat_profile.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/ship_controller.h"
#include "simulation/boat/boat.h"
#include "simulation/engine/engine_formulas.h"
#include "simulation/engine/engine_model.h"

namespace kelvara {
namespace {

// The propellers on a preview turn at this fixed speed, with no engine simulation behind them.
constexpr float preview_rpm = 60;

// What wear costs. An engine below `damaged_health` limps.
constexpr float limping_rpm = 4000;
constexpr float rpm_lost_to_wear = 0.2f;
constexpr float speed_lost_to_wear = 0.1f;

/// The propeller slip curve ends here.
constexpr float fastest_slip_mph = 200;
/// In metres per second: the faster a driven boat goes, the less it can rise or fall.
constexpr float speed_of_no_heave = 450;

}  // namespace

void engine_controller::load_metadata() {
  dyno_mode = false;
  preview_mode = false;
  engine = boat->engine_A;
  load_metadata(*boat->profile);
}

void engine_controller::load_metadata(const boat_profile& profile) {
  nos_activated = false;
  wind_drag = {};
  throttle = 0;
  // Loads the engine's parts only while its dictionary is empty, so a repeated load doesn't build
  // them twice.
  if (engine != nullptr && engine->part_group_dictionary.empty()) {
    engine->load_metadata();
  }
  load_limits(profile);
  load_gear_ratios(profile);
  load_sounds(profile);
  load_effects(profile);
  load_failure_effects(profile);
}

void engine_controller::load_limits(const boat_profile& profile) {
  const engine_profile& setup = profile.engine_profile();
  const float engine_wear = 1 - setup.health;
  // Above the limp threshold, wear takes up to a fifth of the dyno's limit: at health 0.9, 8000
  // rpm becomes 8000 * 0.98 = 7840.
  rpm_max = setup.health < damaged_health
                ? limping_rpm
                : profile.dyno_profile.rpm_max * (1 - rpm_lost_to_wear * engine_wear);

  const bool has_launch_kit = profile.equipped("tuning_launch_kit");
  // Zero means "no limit" to update_rpm. A setting at or above rpm_max could never act, so it
  // becomes 0 too: with rpm_max at 7200, a limiter set to 7500 is off.
  const auto limit = [&](float set) { return has_launch_kit && set < rpm_max ? set : 0; };
  rpm_limiter = limit(setup.tuning_profile().rpm_rev_limit);
  rpm_launch = limit(setup.tuning_profile().rpm_launch);

  // Adds up the wear of hull, propulsion and engine. Healths of 0.8, 0.9 and 1 give 0.3, which
  // costs 3 percent of the top speed; three healths of 0 cost 30.
  const float wear = (1 - profile.health_hull) + (1 - profile.health_propulsion) + engine_wear;
  base_max_speed = profile.calculated_adjusted_speed * (1 - speed_lost_to_wear * wear);
}

void engine_controller::start_engine() {
  engine_on = true;
  enable_input();
  audio_controller->set_active(true);
  audio_engine_start->play();
  // A direct transmission starts in first gear; the others wait in neutral, where a launch limit
  // can hold the revs.
  const bool direct = transmission_type == transmission_type::direct;
  set_gear(direct ? transmission_gear::D_1 : transmission_gear::N);
}

void engine_controller::stop_engine() {
  engine_on = false;
  disable_input();
  audio_controller->set_active(false);
}

void engine_controller::enable_input() {
  throttle = 0;
  input_enabled = true;
}

// Zeroes the throttle as well as closing the input; otherwise the last value would stay, since
// set_throttle ignores calls from here on.
void engine_controller::disable_input() {
  throttle = 0;
  input_enabled = false;
}

void engine_controller::set_throttle(float value) {
  if (input_enabled) {
    throttle = value;
  }
}

void engine_controller::update_submerged() {
  // Without a water plane the propeller counts as submerged, so thrust is still possible.
  submerged = water_plane == nullptr || water_plane->position().y >= submersion_point->position().y;
}

// The order of the tests matters: a networked boat is only shown, whatever its other modes, and
// the dyno comes before the preview.
void engine_controller::on_fixed_update() {
  update_submerged();
  if (boat != nullptr && boat->networked) {
    show_running();
  } else if (dyno_mode) {
    update_sound();
    update_engine_animation();
  } else if (preview_mode) {
    rpm = preview_rpm;
    update_props();
  } else if (boat != nullptr && boat->profile && !boat->profile->is_empty) {
    update_rpm();
    update_thrust();
    if (engine_on) {
      push_boat();
      show_running();
    }
  }
}

void engine_controller::show_running() {
  update_props();
  update_sound();
  update_engine_animation();
}

void engine_controller::update_rpm() {
  const float horsepower = boat->profile->dyno_profile.curve_horsepower.evaluate(rpm);
  // Throttle picks a point between idle and maximum: half throttle between 1000 and 8000 aims for
  // 4500. A negative throttle revs the engine just as much.
  const float target = idle_rpm + std::abs(throttle) * (rpm_max - idle_rpm);
  rpm = smooth_damp(rpm, target, spin_velocity_, spin_up_seconds(throttle, horsepower),
                    engine::fixed_delta_time);

  float cap = rpm_limiter != 0 ? rpm_limiter : rpm_max;
  // A gear ratio of 0 is neutral, where the launch limit replaces the rev limiter.
  if (current_gear_ratio == 0 && rpm_launch != 0) {
    cap = rpm_launch;
  }
  // The idle floor is applied last, so it wins over a cap set below it.
  rpm = std::max(std::min(rpm, cap), idle_rpm);
}

void engine_controller::update_thrust() {
  // Cleared first, so each early return leaves no thrust from the step before.
  thrust = 0;
  if (!submerged || rpm <= idle_rpm || throttle == 0 || current_gear_ratio == 0) {
    return;
  }
  const boat_profile& profile = *boat->profile;
  const engine_power power{.plain = profile.dyno_profile.curve_horsepower.evaluate(rpm),
                           .nitrous = profile.dyno_profile.curve_horsepower_alt.evaluate(rpm),
                           .nitrous_on = nos_activated};
  const float max_speed = base_max_speed * speed_ceiling_factor(power, current_gear_ratio);
  const float speed = boat->get_speed();

  // Scales the ceiling by the share of rpm, by how near the boat is to its top speed, and by
  // propeller slip. At 6000 of 8000 rpm the first factor is 0.75; at 230 mph the slip curve is
  // read at 200.
  thrust = rpm / rpm_max * thrust_share(std::abs(speed) / max_speed) *
           thrust_ceiling(power, current_gear_ratio) *
           profile.prop_slip_curve.evaluate(std::abs(std::min(speed, fastest_slip_mph)));
  if (current_gear_ratio < 0) {
    thrust = -thrust;
  }
}

void engine_controller::push_boat() {
  // An AI boat still gets its rpm and thrust worked out, but takes no force from them here.
  if (ai_mode) {
    return;
  }
  boat->controller->engines.front().apply_thrust(thrust);
  if (thrust > 0) {
    engine::rigid_body& body = *boat->rb;
    body.add_force_at(wind_drag, chop_point->position());
    // Damps vertical speed a little more the faster the boat goes: at 45 metres per second each
    // step keeps 0.9 of it. The floor of 0 stops the factor from turning negative and reversing
    // the motion above 450.
    body.velocity.y *= std::max(1 - body.speed() / speed_of_no_heave, 0.0f);
  }
}

}  // namespace kelvara
