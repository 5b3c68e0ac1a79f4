/*
 * Grows an axis-aligned box around points and other boxes, refits it under a matrix and measures
 * its distance to a point.
 */
#include "engine/render/bounds.h"

namespace kelvara::engine {

void bounds::add(vec3 point) {
  min = glm::min(min, point);
  max = glm::max(max, point);
}

void bounds::add(const bounds& other) {
  min = glm::min(min, other.min);
  max = glm::max(max, other.max);
}

bounds bounds::transformed(const mat4& matrix) const {
  if (empty()) {
    return {};
  }
  const vec3 middle{matrix * vec4{center(), 1.0f}};
  const vec3 half = size() * 0.5f;
  vec3 reach{0.0f};
  for (int axis = 0; axis < 3; ++axis) {
    // Absolute columns add up to the furthest corner's reach: half sizes of 1 turned 45 degrees
    // about z reach 1.41 along x and y.
    reach += glm::abs(vec3{matrix[axis]}) * half[axis];
  }
  return {middle - reach, middle + reach};
}

float bounds::distance_to(vec3 point) const {
  return glm::distance(point, glm::clamp(point, min, max));
}

}  // namespace kelvara::engine
