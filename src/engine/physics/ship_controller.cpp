#include "engine/physics/ship_controller.h"

#include "engine/core/clock.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"

namespace kelvara::engine {
namespace {

// Full rudder turns the thrust this far at rest, and half as far at this speed.
constexpr float thrust_deflection_degrees = 7;
constexpr float deflection_halving_speed = 8;

// The rudder blade alone carves a circle this tight, widening to keep the side load bearable.
constexpr float tightest_turn_radius = 14;
constexpr float side_acceleration = 6;

// How quickly, per second, the water forces its rate of turn on the hull.
constexpr float yaw_grip_at_rest = 2;
constexpr float yaw_grip_per_speed = 0.5f;

// The skeg holds a course above this speed, while the rudder is this close to the centre, unless
// the hull has been knocked further off than this.
constexpr float steerage_speed = 2;
constexpr float rudder_dead_zone = 0.04f;
constexpr float course_lost_degrees = 20;
constexpr float course_return_rate = 6;

// Rudder times speed above this, held for this long, digs a chine in.
constexpr float hook_load = 55;
constexpr float hook_seconds = 1.1f;

}  // namespace

void Engine::apply_thrust(float newtons) const {
  if (newtons != 0) {
    ship->body->add_force_at(WorldDirection() * newtons, WorldPosition());
  }
}

vec3 Engine::WorldDirection() const {
  return rudderTransform != nullptr ? rudderTransform->forward() : ship->object().forward();
}

vec3 Engine::WorldPosition() const {
  return ship->object().transform_point(thrustPosition);
}

void ship_controller::on_attach() {
  body = object().get<rigid_body>();
  if (body == nullptr) {
    body = &object().add<rigid_body>();
  }
  engines.push_back({.ship = this, .rudderTransform = &object().add_child("rudder")});
}

// The thrust acts at the stern, so it swings left to send the bow right.
void ship_controller::on_fixed_update() {
  const float reach = thrust_deflection_degrees / (1 + body->speed() / deflection_halving_speed);
  for (const Engine& each : engines) {
    if (each.rudderTransform != nullptr) {
      each.rudderTransform->set_local_euler({0, -std::clamp(input.rudder, -1.0f, 1.0f) * reach, 0});
    }
  }
}

void ship_controller::steer(float grip) {
  const vec3 forward = object().forward();
  const float speed = glm::dot(body->velocity, forward);
  const float rudder = std::clamp(input.rudder, -1.0f, 1.0f);
  const float heading = glm::degrees(std::atan2(forward.x, forward.z));

  const float radius = tightest_turn_radius + speed * speed / side_acceleration;
  const float wanted_rate = rudder * speed / radius + course_correction(heading, speed);
  const float rate = grip * (yaw_grip_at_rest + yaw_grip_per_speed * std::abs(speed));
  body->angular_velocity.y =
      lerp(body->angular_velocity.y, wanted_rate, 1 - std::exp(-rate * fixed_delta_time));

  const bool straining = grip * std::abs(rudder) * speed > hook_load;
  strain_seconds_ = straining ? strain_seconds_ + fixed_delta_time : 0;
}

bool ship_controller::hooked() const {
  return strain_seconds_ > hook_seconds;
}

float ship_controller::course_correction(float heading, float speed) {
  const float error = delta_degrees(heading, course_);
  if (speed < steerage_speed || std::abs(input.rudder) > rudder_dead_zone ||
      std::abs(error) > course_lost_degrees) {
    course_ = heading;
    return 0;
  }
  return glm::radians(error) * course_return_rate;
}

}  // namespace kelvara::engine
