#include "engine/render/rig/virtual_camera.h"

#include "engine/core/world.h"

namespace kelvara::engine {
namespace {

/// Pitch, yaw and roll within -1..1, from sines whose periods never line up.
vec3 tremor(double seconds) {
  const glm::dvec3 slow = glm::sin(glm::dvec3{13.1, 11.3, 7.9} * seconds);
  const glm::dvec3 fast = glm::sin(glm::dvec3{41.7, 33.1, 27.7} * seconds);
  return slow * 0.55 + fast * 0.45;
}

}  // namespace

float rig_step::catch_up(float lag) const {
  return fresh || lag <= 0 ? 1 : 1 - std::exp(-seconds / lag);
}

camera_pose virtual_camera::evaluate(const rig_step& step) {
  camera_pose pose{place(step), object().rotation(), field_of_view};
  if (look_at != nullptr) {
    pose.rotation = framing().aim(pose, subject(), step.aspect);
  }
  if (shake > 0) {
    pose.rotation *= from_euler(tremor(clock().time()) * shake);
  }
  return pose;
}

void virtual_camera::on_enable() {
  the<roster<virtual_camera>>().join(*this);
}

void virtual_camera::on_disable() {
  the<roster<virtual_camera>>().leave(*this);
}

vec3 virtual_camera::place(const rig_step&) {
  return object().position();
}

vec3 virtual_camera::subject() const {
  return look_at->position() + angle_axis(heading_of(*look_at), axis_up) * look_offset;
}

float virtual_camera::heading_of(const scene_object& target) {
  const vec3 forward = target.forward();
  return glm::degrees(std::atan2(forward.x, forward.z));
}

}  // namespace kelvara::engine
