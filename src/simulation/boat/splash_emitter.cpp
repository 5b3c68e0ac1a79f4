#include "simulation/boat/splash_emitter.h"

#include "boat_model/machine/hull.h"
#include "engine/audio/audio_source.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/effects/ribbon_trail.h"
#include "engine/render/effects/v_wake.h"
#include "engine/render/effects/waterline_foam.h"
#include "engine/render/mesh_renderer.h"
#include "simulation/boat/boat.h"
#include "simulation/boat/boat_stream.h"
#include "simulation/engine/engine_controller.h"

namespace kelvara {
namespace {

/// A value that grows in step with an input, between two limits.
struct response {
  float per_unit;
  float least;
  float most;

  float at(float input) const { return std::clamp(input * per_unit, least, most); }
};

// By miles per hour. The rooster tail is thrown by the drive, so it comes with speed: a column
// that climbs higher, thicker and denser the faster the boat runs.
// Each tops out by 130 mph; the rate at its top still keeps every particle to the end of its life.
constexpr response tail_rate{1.5f, 0, 150};
constexpr response tail_size{1.0f / 20, 0.6f, 6.5f};
constexpr response tail_speed{0.2f, 2, 18};
constexpr response foam_size{1.0f / 30, 2, 4};
constexpr response side_rate{100.0f / 60, 50, 100};
constexpr response side_speed{15.0f / 100, 5, 20};
constexpr response side_size{10.0f / 100, 1, 15};
constexpr float volume_per_mph = 0.5f / 140;
constexpr float pitch_per_mph = 0.25f / 140;
// A hull's wake spreads at the classic 19.5 degrees while it pushes water aside; once it planes the
// crests close in as it goes faster.
constexpr float displacement_wake_angle = 19.5f;
constexpr float planing_mph = 25;
constexpr float narrowing_per_mph = 0.09f;
constexpr float narrowest_wake_angle = 9;

// The foam round the hull: a thin line that laps it at rest, thickening as the hull pushes water
// aside, and closing in on the transom as the bow lifts clear to plane.
constexpr response waterline_strength{0.6f / 40, 0.6f, 1};
constexpr response waterline_band{0.9f / 100, 0.3f, 1.2f};
constexpr float wetted_from_mph = 15;
constexpr float wetted_loss_per_mph = 0.65f / 45;
constexpr float least_wetted = 0.35f;

constexpr float foam_per_metre = 3;
constexpr float open_throttle = 0.05f;
constexpr float resting_mph = 1;
/// Side sprays at rest keep this size, so the first droplets of a launch are not specks.
constexpr float resting_side_size = 2.5f;

}  // namespace

void splash_emitter::load_boat(boat& followed) {
  parent_boat = &followed;
  measured_ = nullptr;
  loop_wake->volume = 0;
}

void splash_emitter::turn_on() {
  measured_ = nullptr;  // the boat may have been rebuilt since
  if (parent_boat != nullptr && parent_boat->hull != nullptr) {
    follow_stern();
  }
  object().set_active(true);
  speed_override = false;
  start(foam_trail_delay());
}

void splash_emitter::turn_off() {
  object().set_active(false);
  ps_foam_trail->emission.enabled = false;
  loop_wake->volume = 0;
}

// Foam is laid by distance, so the jump to the new race must not count.
routine splash_emitter::foam_trail_delay() {
  co_await end_of_frame();
  co_await end_of_frame();
  ps_foam_trail->emission.enabled = true;
}

void splash_emitter::horn() {
  if (parent_boat != nullptr && parent_boat->engine_controller->submerged) {
    ps_horn->play();
  }
}

void splash_emitter::on_update() {
  if (parent_boat == nullptr || parent_boat->hull == nullptr) {
    dry_up();
    return;
  }
  const engine_controller& motor = *parent_boat->engine_controller;
  const boat_stream::report now =
      parent_boat->networked && parent_boat->photon != nullptr
          ? parent_boat->photon->latest()
          : boat_stream::report{.rpm = motor.rpm, .throttle = motor.throttle};
  if (parent_boat->networked || !speed_override) {
    speed = parent_boat->get_speed();
  }
  follow_stern();
  if (!motor.submerged) {
    dry_up();
    return;
  }

  wake_ribbon->emitting = ps_foam_trail->emission.enabled;
  ps_foam_trail->emission.rate_over_distance = foam_per_metre;
  ps_foam_trail->main.set_size(foam_size.at(speed));
  spray_astern(now.throttle > open_throttle && motor.gear != transmission_gear::N);
  spray_abeam();
  spread_wake();
  hug_hull();
}

void splash_emitter::follow_stern() {
  const vec3 stern = parent_boat->hull->propulsion_rear->position();
  object().set_position({stern.x, position, stern.z});
  object().set_euler({0, parent_boat->object().euler().y - 180, 0});
}

// Without drive only the rate drops; the last size and speed stay for the particles in the air.
void splash_emitter::spray_astern(bool driving) {
  const bool throwing = driving && speed > resting_mph;
  ps_spray_back->emission.rate_over_time = throwing ? tail_rate.at(speed) : 0;
  if (throwing) {
    ps_spray_back->main.set_size(tail_size.at(speed));
    ps_spray_back->main.speed = tail_speed.at(speed);
  }
}

void splash_emitter::spray_abeam() {
  const bool moving = speed > resting_mph;
  for (engine::particle_system* side : {ps_spray_left, ps_spray_right}) {
    if (moving) {
      side->emission.rate_over_time = side_rate.at(speed);
      side->main.speed = side_speed.at(speed);
      side->main.set_size(side_size.at(speed));
    } else {
      side->emission.rate_over_time = 0;
      side->main.set_size(resting_side_size);
    }
  }
  loop_wake->volume = moving ? speed * volume_per_mph : 0;
  loop_wake->pitch = moving ? 1 + speed * pitch_per_mph : 1;
}

void splash_emitter::spread_wake() {
  v_wake->emitting = speed > resting_mph;
  v_wake->half_angle =
      std::clamp(displacement_wake_angle - (speed - planing_mph) * narrowing_per_mph,
                 narrowest_wake_angle, displacement_wake_angle);
}

void splash_emitter::hug_hull() {
  if (waterline == nullptr) {
    return;
  }
  const scene_object& shell = parent_boat->hull->object();
  if (measured_ != parent_boat->hull) {
    measured_ = parent_boat->hull;
    const engine::bounds outline =
        engine::visible_bounds(shell).transformed(glm::inverse(shell.world_matrix()));
    // The drive hangs astern of the transom, so the keel's mark there is the better end.
    const float stern =
        parent_boat->hull->rear_pivot != nullptr
            ? shell.inverse_transform_point(parent_boat->hull->rear_pivot->position()).z
            : outline.min.z;
    transom_ = {outline.center().x, 0, stern};
    hull_length_ = outline.max.z - stern;
    hull_beam_ = outline.size().x;
  }
  const vec3 transom = shell.transform_point(transom_);
  waterline->object().set_position({transom.x, position, transom.z});
  waterline->bow = shell.forward();
  waterline->length = hull_length_;
  waterline->beam = hull_beam_;
  waterline->wetted =
      std::clamp(1 - (speed - wetted_from_mph) * wetted_loss_per_mph, least_wetted, 1.0f);
  waterline->strength = waterline_strength.at(speed);
  waterline->band = waterline_band.at(speed);
}

void splash_emitter::dry_up() {
  if (waterline != nullptr) {
    waterline->strength = 0;
  }
  for (engine::particle_system* spray : {ps_spray_back, ps_spray_left, ps_spray_right}) {
    spray->emission.rate_over_time = 0;
  }
  ps_foam_trail->emission.rate_over_distance = 0;
  wake_ribbon->emitting = false;
  v_wake->emitting = false;
  loop_wake->volume = 0;
  loop_wake->pitch = 1;
}

}  // namespace kelvara
