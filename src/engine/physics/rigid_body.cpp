#include "engine/physics/rigid_body.h"

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace kelvara::engine {
namespace {

/// A body moved further than this by one write was placed there; it did not travel.
constexpr float longest_glide = 20;

/// Before any game code, so that a step's starting pose is noted before anybody moves it.
constexpr int first_in_step = -10000;

}  // namespace

void rigid_body::add_force(vec3 force, force_mode mode) {
  add_force_at(force, object().position(), mode);
}

void rigid_body::add_force_at(vec3 force, vec3 world_point, force_mode mode) {
  if (kinematic || !object().active_in_hierarchy()) {
    return;
  }
  const vec3 torque = glm::cross(world_point - object().position(), force);
  if (mode == force_mode::continuous) {
    force_ += force;
    torque_ += torque;
    return;
  }
  const quat rotation = object().rotation();
  velocity += force / mass;
  angular_velocity += rotation * (glm::conjugate(rotation) * torque / inertia());
}

void rigid_body::stop() {
  velocity = angular_velocity = force_ = torque_ = {};
  jumping_ = true;
}

void rigid_body::on_enable() {
  now_ = before_ = shown_ = {object().position(), object().rotation()};
  swept_to_ = now_.position;
  the<physics_world>().add(*this);
}

void rigid_body::on_disable() {
  the<physics_world>().remove(*this);
  force_ = torque_ = {};
}

void rigid_body::on_fixed_update() {
  adopt_written_pose(write_time::fixed_step);
  if (kinematic) {
    velocity = jumping_ ? vec3{} : (now_.position - before_.position) / fixed_delta_time;
    angular_velocity = {};
  }
  before_ = now_;
}

int rigid_body::step_order() const {
  return first_in_step;
}

vec3 rigid_body::inertia() const {
  const vec3 squared = size * size;
  return mass / 12 * vec3{squared.y + squared.z, squared.x + squared.z, squared.x + squared.y};
}

// Axis by axis: code that holds a body's x still must not disturb how it moves in y and z.
void rigid_body::adopt_written_pose(write_time when) {
  const pose written{object().position(), object().rotation()};
  const bool jumped = jumping_ || glm::distance(written.position, shown_.position) > longest_glide;
  const bool show_at_once = jumped || when == write_time::frame;

  const glm::bvec3 moved = glm::notEqual(written.position, shown_.position);
  now_.position = glm::mix(now_.position, written.position, moved);
  if (show_at_once) {
    before_.position = glm::mix(before_.position, written.position, moved);
  }
  if (written.rotation != shown_.rotation) {
    now_.rotation = written.rotation;
    before_.rotation = show_at_once ? written.rotation : before_.rotation;
  }
  if (jumped) {
    swept_to_ = now_.position;
  }
  shown_ = written;
}

void rigid_body::show(const pose& shown) {
  // A body at rest leaves its object alone, so that nothing below it has to be placed anew.
  if (shown.position != shown_.position) {
    object().set_position(shown.position);
  }
  if (shown.rotation != shown_.rotation) {
    object().set_rotation(shown.rotation);
  }
  shown_ = {object().position(), object().rotation()};
}

void rigid_body::show_interpolated(float share) {
  const bool turned = before_.rotation != now_.rotation;
  show({lerp(before_.position, now_.position, share),
        turned ? slerp(before_.rotation, now_.rotation, share) : now_.rotation});
}

void rigid_body::apply_drag() {
  velocity = glm::mix(velocity * clamp01(1 - drag * fixed_delta_time), vec3{}, frozen_position);
  angular_velocity = glm::mix(angular_velocity * clamp01(1 - angular_drag * fixed_delta_time),
                              vec3{}, frozen_rotation);
}

vec3 rigid_body::take_travel() {
  jumping_ = false;
  return now_.position - std::exchange(swept_to_, now_.position);
}

}  // namespace kelvara::engine
