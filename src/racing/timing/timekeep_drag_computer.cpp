// The timekeeper as the computer's driver.

#include "boat_model/boat_profile.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "framework/zu.h"
#include "racing/race/race_manager.h"
#include "racing/strip/race_track.h"
#include "racing/timing/timekeep_drag.h"
#include "saves/zu_save.h"
#include "simulation/boat/boat.h"
#include "simulation/boat/splash_emitter.h"
#include "simulation/engine/engine_controller.h"

namespace kelvara {
namespace {

// Seconds that the driver takes over each step of getting under way.
constexpr float shortest_fumble = 0.1f;
constexpr float longest_fumble = 1;
constexpr float shortest_idle = 1;
// The idle waits run longer than the fumbles: with two fumbles and one idle, the throttle opens
// between about 1.2 and 5 seconds after `ai_start`.
constexpr float longest_idle = 3;

constexpr float approach_throttle = 0.5f;
/// A boat that has not reached its beam after this long is towed there.
constexpr float longest_approach = 15;
constexpr float coasting_drag = 0.4f;

}  // namespace

// Draws the computer's run from the race and the player's own recent form, then copies its dial-in
// into `time_block`.
void timekeep_drag::generate_ai_parameters() {
  const RaceManager& race = *RaceManager::instance;
  const boat_profile& player = *race.boat_player->profile;
  const bool quarter = race.race_length == race_length::drag_quarter;
  const computer_brief brief{
      .classification = player.license_group.current_license().classification,
      .mode = race.race_mode,
      .length = race.race_length,
      .heat_level = zu::core->save->heat_level,
      .index_time = race.index_current,
      .recent_time = quarter ? player.time_recent_quarter : player.time_recent_1000};
  ai_run = computer_run::draw(race.current_computer_tier(), brief, engine::random());
  time_block.dial_in_time = ai_run.dial_in_time;
}

void timekeep_drag::ai_start() {
  // One handle serves both the approach and the race drive, so an older routine is stopped before
  // this one takes its place.
  driving_.stop();
  driving_ = start(approach_routine());
}

routine timekeep_drag::approach_routine() {
  engine_controller& motor = *boat->engine_controller;
  co_await seconds(engine::random().range(shortest_fumble, longest_fumble));
  motor.start_engine();
  co_await seconds(engine::random().range(shortest_fumble, longest_fumble));
  motor.set_gear(transmission_gear::D_1);
  co_await seconds(engine::random().range(shortest_idle, longest_idle));
  motor.set_throttle(approach_throttle);

  // The wait counts from the opening of the throttle, so a tow comes roughly 16 to 20 seconds
  // after `ai_start`. A boat that staged in time has set `ready_phase`, and the routine then ends
  // without touching it.
  co_await seconds(longest_approach);
  if (!ready_phase) {
    log::warning("'{}' did not reach its stage beam.", boat->profile->get_name());
    boat->rb->stop();
    boat->object().set_position(
        RaceManager::instance->race_track->lane(boat->direction).race_sensor->position());
    // The beam is registered by hand, so staging does not hang on the sensor noticing a boat that
    // was put there.
    register_ready(boat->direction);
  }
}

// Moves the boat along the strip by the velocity curve instead of by engine force. The loop has no
// end of its own: it runs until `driving_` is stopped, as `ai_stop_boat` does.
routine timekeep_drag::ai_race_routine() {
  engine_controller& motor = *boat->engine_controller;
  const vec3 down_the_strip = RaceManager::instance->race_track->object().forward();
  motor.ai_mode = true;
  boat->rb->kinematic = true;
  motor.splash_emitter->speed_override = true;

  for (float ai_time = 0;; ai_time += engine::fixed_delta_time) {
    ai_velocity_ = ai_curve_velocity_.evaluate(ai_time);
    // While the curve is still at zero, the throttle stays as it was.
    if (ai_velocity_ > 0) {
      motor.set_throttle(1);
    }
    motor.splash_emitter->speed = get_AI_speed();
    boat->object().set_position(boat->object().position() +
                                down_the_strip * ai_velocity_ * engine::fixed_delta_time);
    co_await fixed_step();
  }
}

void timekeep_drag::ai_stop_boat() {
  engine_controller& motor = *boat->engine_controller;
  driving_.stop();
  motor.disable_input();
  boat->rb->drag = coasting_drag;
  // `ai_mode` tells a boat driven by the curve from one stopped during its approach. Only the
  // first needs its body handed back to physics, with the curve's last velocity so that it coasts
  // on from its racing speed.
  if (motor.ai_mode) {
    motor.ai_mode = false;
    motor.splash_emitter->speed_override = false;
    boat->rb->kinematic = false;
    boat->rb->velocity = RaceManager::instance->race_track->object().forward() * ai_velocity_;
  }
}

float timekeep_drag::get_AI_speed() const {
  // The curve is in metres per second: 50 reads as about 112 miles per hour.
  return ai_velocity_ * mph_per_metre_per_second;
}

}  // namespace kelvara
