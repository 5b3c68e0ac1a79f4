#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

// What a headwind of `speed` miles per hour does to a race. Angles are world degrees.
namespace kelvara::wind {

/// 0 in a calm and 1 in a stiff breeze.
constexpr float strength(float speed) {
  return speed * 0.125f;
}

constexpr float wave_speed(float speed) {
  return strength(speed) * 120 + 35;
}

constexpr float trail_rate(float speed) {
  return strength(speed) * 20 + 20;
}

/// Seconds between two slaps of a wave on the hull.
constexpr float chop_period(float speed) {
  return speed == 0 ? 30 : 10 / speed;
}

constexpr float chop_force(float speed) {
  return strength(speed) * 0.42f;
}

inline engine::vec3 flag_pull(float speed, float degrees) {
  const float angle = glm::radians(degrees);
  return std::max(strength(speed) * 100, 50.0f) * engine::vec3{std::cos(angle), 0, std::sin(angle)};
}

/// The force on a boat: sideways, and down or up, but never along the course.
inline engine::vec3 drag(float speed, float degrees) {
  const float angle = glm::radians(degrees);
  return 2.5f * speed * engine::vec3{std::sin(angle), -std::cos(angle), 0};
}

}  // namespace kelvara::wind
