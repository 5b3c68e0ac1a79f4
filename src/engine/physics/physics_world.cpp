/*
 * Moves the live bodies through the fixed steps and tells triggers which bodies have entered them.
 * Before the steps, each object goes back from its blended pose to its true one. Each step then
 * takes in poses that other code wrote, applies drag, runs the solver and sweeps every body's
 * travel against the triggers. After the steps, objects show a blend of the last two poses. Bodies
 * and triggers are held by plain pointer, so they must be removed before they die.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/physics/body_solver.h"
#include "engine/physics/box_volume.h"
#include "engine/physics/rigid_body.h"

namespace kelvara::engine {

physics_world::physics_world() : solver_(std::make_unique<body_solver>()) {}

// Defined here because destroying the `unique_ptr` needs the complete `body_solver`, which the
// header only declares.
physics_world::~physics_world() = default;

std::optional<surface_hit> physics_world::raycast(vec3 origin, vec3 direction, float max_distance) {
  return solver_->raycast(origin, normalize_or_zero(direction) * max_distance);
}

std::optional<surface_hit> physics_world::capsule_cast(vec3 origin, float radius, float height,
                                                       vec3 travel) {
  return solver_->capsule_cast(origin, radius, height, travel);
}

void physics_world::add(rigid_body& body) {
  bodies_.push_back(&body);
  solver_->add(body);
}

void physics_world::remove(rigid_body& body) {
  std::erase(bodies_, &body);
  solver_->remove(body);
  // Forgetting the body here leaves no stale pointer behind, and lets a body that is added again
  // inside a trigger enter it anew.
  for (trigger_volume* trigger : triggers_) {
    std::erase(trigger->inside_, &body);
  }
}

void physics_world::add(solid_box& solid) {
  solver_->add(solid);
}

void physics_world::remove(solid_box& solid) {
  solver_->remove(solid);
}

void physics_world::add(trigger_volume& trigger) {
  triggers_.push_back(&trigger);
}

void physics_world::remove(trigger_volume& trigger) {
  std::erase(triggers_, &trigger);
}

void physics_world::before_fixed_steps() {
  for (rigid_body* body : bodies_) {
    // Must come before `show`, which would overwrite a pose written since the last frame.
    body->adopt_written_pose(rigid_body::write_time::frame);
    body->show(body->now_);
  }
}

void physics_world::fixed_step() {
  if (bodies_.empty()) {
    return;
  }
  for (rigid_body* body : bodies_) {
    body->adopt_written_pose(rigid_body::write_time::fixed_step);
    body->apply_drag();
  }
  solver_->step();
  for (rigid_body* body : bodies_) {
    body->force_ = body->torque_ = {};
    body->show(body->now_);
  }
  fire_triggers();
}

void physics_world::after_fixed_steps() {
  for (rigid_body* body : bodies_) {
    body->adopt_written_pose(rigid_body::write_time::fixed_step);
    body->show_interpolated(clock().interpolation());
  }
}

void physics_world::find_crossings(rigid_body& body, std::vector<crossing>& crossings) {
  const vec3 travel = body.take_travel();
  // The box is already at the end of the step, so it is moved back by the travel; the sweep uses
  // the final rotation throughout.
  oriented_box start = body.box();
  start.center -= travel;

  for (trigger_volume* trigger : triggers_) {
    const std::optional<touch_span> touch = sweep(start, travel, trigger->box());
    // Erasing first keeps a body listed at most once, and drops it when it no longer touches.
    const bool was_inside = std::erase(trigger->inside_, &body) != 0;
    if (touch && !was_inside) {
      crossings.push_back({touch->enter, trigger, &body});
    }
    if (touch) {
      trigger->inside_.push_back(&body);
    }
  }
}

void physics_world::fire_triggers() {
  std::vector<crossing> crossings;
  for (rigid_body* body : bodies_) {
    find_crossings(*body, crossings);
  }
  // Listeners run in order of time, 0.2 before 0.7, and only once the loops over bodies and
  // triggers are done, since they may change those lists.
  std::ranges::stable_sort(crossings, {}, &crossing::when);
  for (const crossing& each : crossings) {
    // An earlier listener may have switched either off.
    if (each.trigger->live() && each.body->live()) {
      each.trigger->on_enter.raise(*each.body);
    }
  }
}

}  // namespace kelvara::engine
