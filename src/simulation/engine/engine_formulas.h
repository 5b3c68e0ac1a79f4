#pragma once

// The arithmetic that turns horsepower into revs, thrust and top speed.
namespace kelvara {

/// An engine's horsepower at its present revs.
struct engine_power {
  float plain = 0;
  float nitrous = 0;
  bool nitrous_on = false;

  float active() const { return nitrous_on ? nitrous : plain; }
};

/// How long the revs take to follow the throttle: the stronger the engine, the sooner.
float spin_up_seconds(float throttle, float horsepower);

/// One step of critically damped motion towards `target`, never past it. `rate` carries over.
float smooth_damp(float value, float target, float& rate, float smooth_seconds, float step_seconds);

/// The share of the thrust that is left at `speed_share` of the top speed: all of it at rest,
/// none at the top speed and beyond.
float thrust_share(float speed_share);

/// Newtons. A tall gear gives less.
float thrust_ceiling(const engine_power& power, float gear_ratio);

/// What the boat's base top speed is multiplied by. A tall gear gives more.
float speed_ceiling_factor(const engine_power& power, float gear_ratio);

}  // namespace kelvara
