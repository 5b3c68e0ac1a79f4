#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"

namespace kelvara::engine {

class rigid_body;
class ship_controller;

/// Where and which way a ship is pushed. It does nothing between calls of `apply_thrust`.
struct Engine {
  ship_controller* ship = nullptr;
  vec3 thrustPosition{0, -0.085f, -2.4f};  ///< In the ship's space.
  /// Turned by the rudder; its forward axis is the direction of the thrust.
  scene_object* rudderTransform = nullptr;
  std::vector<scene_object*> propellerTransform;
  int prop_count = 1;
  float propellerRpmRatio = 0.1f;

  /// Pushes with that many newtons for one fixed step.
  void apply_thrust(float newtons) const;
  vec3 WorldDirection() const;
  vec3 WorldPosition() const;
};

/// What the helm asks for.
struct ship_input {
  float throttle = 0;
  float rudder = 0;  ///< -1 is full left, +1 full right.
};

/// Steers a floating body: the rudder turns the thrust and bites the water, and when it is centred
/// the skeg holds the course. Adding one gives the object a body, if it has none, and one engine.
class ship_controller : public component {
 public:
  rigid_body* body = nullptr;
  std::vector<Engine> engines;
  ship_input input;

  /// Raised once when the hull capsizes, dives or is thrown by a turn too hard for its speed.
  event<> on_flooded;

  void on_attach() override;
  void on_fixed_update() override;

 private:
  friend class hull_buoyancy;

  /// One step's steering, with `grip` from 0 (airborne) to 1.
  void steer(float grip);
  /// Whether the turn has dug a chine in and the hull is about to be thrown.
  bool hooked() const;
  float course_correction(float heading, float speed);

  float course_ = 0;  // degrees
  float strain_seconds_ = 0;
};

}  // namespace kelvara::engine
