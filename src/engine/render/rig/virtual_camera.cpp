/*
 * Builds a camera's pose in a fixed order: place, lens, aim, then shake. Derived cameras change
 * the first and third steps by overriding `place` and `framing`, and use `catch_up` for their
 * easing. Enabling and disabling a camera moves it in and out of the roster that the rig chooses
 * from.
 */
#include "engine/render/rig/virtual_camera.h"

#include "engine/core/world.h"

namespace kelvara::engine {
namespace {

/// However far the subject, the lens narrows no further than this, in degrees.
constexpr float narrowest_field_of_view = 4;

/// Pitch, yaw and roll within -1..1, from sines whose periods never line up.
vec3 tremor(double seconds) {
  const glm::dvec3 slow = glm::sin(glm::dvec3{13.1, 11.3, 7.9} * seconds);
  const glm::dvec3 fast = glm::sin(glm::dvec3{41.7, 33.1, 27.7} * seconds);
  return slow * 0.55 + fast * 0.45;
}

}  // namespace

float rig_step::catch_up(float lag) const {
  // The exponential makes easing independent of frame rate: two steps of 0.1 s leave the same
  // remainder as one of 0.2 s.
  return fresh || lag <= 0 ? 1 : 1 - std::exp(-seconds / lag);
}

camera_pose virtual_camera::evaluate(const rig_step& step) {
  camera_pose pose{place(step), object().rotation(), field_of_view};
  if (look_at != nullptr && subject_length > 0) {
    const float distance = glm::distance(pose.position, subject());
    // A 4 m subject at a share of 0.4 needs a picture 10 m wide; at aspect 2 and 10 m away, that
    // is about 28 degrees.
    const float half_width = subject_length / std::max(subject_share, 0.01f) / 2;
    const float half_height = half_width / std::max(step.aspect, 0.01f);
    const float framed = glm::degrees(2 * std::atan(half_height / std::max(distance, 0.01f)));
    pose.field_of_view = std::clamp(framed, narrowest_field_of_view, field_of_view);
  }
  if (look_at != nullptr) {
    // The lens is settled first because `aim` reads the pose's field of view, and shake comes
    // later because this replaces the rotation.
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
