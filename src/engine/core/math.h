#pragma once

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// The world is in metres with y up, +z forward and +x right. Angles are in degrees.
namespace kelvara::engine {

using glm::ivec2;
using glm::mat4;
using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

inline constexpr float pi = 3.14159265358979f;
inline const vec3 axis_right{1, 0, 0};
inline const vec3 axis_up{0, 1, 0};
inline const vec3 axis_forward{0, 0, 1};
inline const quat no_rotation{1, 0, 0, 0};

constexpr float clamp01(float value) {
  return std::clamp(value, 0.0f, 1.0f);
}

/// Blends from `from` to `to`; `share` is clamped to 0..1.
template <typename Value>
constexpr Value lerp(const Value& from, const Value& to, float share) {
  return from + (to - from) * clamp01(share);
}

/// Where `value` lies between `from` and `to`, clamped to 0..1.
constexpr float inverse_lerp(float from, float to, float value) {
  return from == to ? 0.0f : clamp01((value - from) / (to - from));
}

/// Steps towards `target` by at most `max_step`, never past it.
constexpr float move_towards(float value, float target, float max_step) {
  return value + std::clamp(target - value, -max_step, max_step);
}

/// The same angle in [0, 360).
float wrap_degrees(float angle);

/// The shortest turn from one angle to another, in [-180, 180).
float delta_degrees(float from, float to);

/// Rolls about z, then pitches about x (positive dips the nose), then yaws about y (to the right).
quat from_euler(vec3 degrees);

/// The inverse of `from_euler`, each angle in [0, 360).
vec3 to_euler(quat rotation);

quat angle_axis(float degrees, vec3 axis);

/// The rotation whose forward axis is `forward`; no rotation for a zero vector.
quat look_rotation(vec3 forward, vec3 up = axis_up);

/// Blends along the shortest arc; `share` is clamped to 0..1.
quat slerp(quat from, quat to, float share);

/// The unit vector, or zero for a vector too short to have a direction.
vec3 normalize_or_zero(vec3 vector);

}  // namespace kelvara::engine
