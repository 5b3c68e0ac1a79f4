/*
 * Converts between angles in degrees, direction vectors and rotations. Angles pass through
 * wrap_degrees, so to_euler and delta_degrees give results in a fixed range. Directions pass
 * through normalize_or_zero, whose zero result tells look_rotation that its input has no usable
 * direction.
 */
#include "engine/core/math.h"

namespace kelvara::engine {
namespace {

constexpr float full_turn = 360.0f;
constexpr float half_turn = 180.0f;
constexpr float shortest_direction = 1e-6f;
constexpr float gimbal_lock_sine = 0.999999f;

}  // namespace

float wrap_degrees(float angle) {
  const float wrapped = angle - full_turn * std::floor(angle / full_turn);
  // A tiny negative angle rounds up to a full turn.
  return wrapped >= full_turn || wrapped < 0 ? 0.0f : wrapped;
}

float delta_degrees(float from, float to) {
  // Half a turn is added before wrapping and taken off after: from 350 to 10 gives -160, which
  // wraps to 200, so the turn is 20.
  return wrap_degrees(to - from + half_turn) - half_turn;
}

quat angle_axis(float degrees, vec3 axis) {
  return glm::angleAxis(glm::radians(degrees), normalize_or_zero(axis));
}

quat from_euler(vec3 degrees) {
  return angle_axis(degrees.y, axis_up) * angle_axis(degrees.x, axis_right) *
         angle_axis(degrees.z, axis_forward);
}

vec3 to_euler(quat rotation) {
  const glm::mat3 axes = glm::mat3_cast(glm::normalize(rotation));
  const vec3 right = axes[0];
  const vec3 up = axes[1];
  const vec3 forward = axes[2];

  vec3 radians{std::atan2(-forward.y, std::hypot(forward.x, forward.z)), 0, 0};
  if (std::abs(forward.y) < gimbal_lock_sine) {
    // from_euler makes forward (sin yaw cos pitch, -sin pitch, cos yaw cos pitch), so the shared
    // cosine cancels here.
    radians.y = std::atan2(forward.x, forward.z);
    radians.z = std::atan2(right.y, up.y);
  } else {
    // Pointing straight up or down, roll and yaw are the same turn: call it yaw.
    radians.y = std::atan2(-right.z, right.x);
  }
  const vec3 degrees = glm::degrees(radians);
  return {wrap_degrees(degrees.x), wrap_degrees(degrees.y), wrap_degrees(degrees.z)};
}

quat look_rotation(vec3 forward, vec3 up) {
  const vec3 ahead = normalize_or_zero(forward);
  if (ahead == vec3{}) {
    return no_rotation;
  }
  vec3 right = normalize_or_zero(glm::cross(up, ahead));
  if (right == vec3{}) {
    // `up` is parallel to `ahead` or zero. For ahead (0, 1, 0) this picks (0, 0, -1), which keeps
    // right at +x.
    const vec3 other_up = std::abs(ahead.z) < 0.5f ? -ahead.y * axis_forward : axis_up;
    right = normalize_or_zero(glm::cross(other_up == vec3{} ? axis_up : other_up, ahead));
  }
  return glm::quat_cast(glm::mat3{right, glm::cross(ahead, right), ahead});
}

quat slerp(quat from, quat to, float share) {
  return glm::normalize(glm::slerp(from, to, clamp01(share)));
}

vec3 normalize_or_zero(vec3 vector) {
  const float length = glm::length(vector);
  return length > shortest_direction ? vector / length : vec3{};
}

}  // namespace kelvara::engine
