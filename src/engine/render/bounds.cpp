#include "engine/render/bounds.h"

namespace kelvara::engine {

void bounds::add(glm::vec3 point) {
  min = glm::min(min, point);
  max = glm::max(max, point);
}

void bounds::add(const bounds& other) {
  min = glm::min(min, other.min);
  max = glm::max(max, other.max);
}

bounds bounds::transformed(const glm::mat4& matrix) const {
  if (empty()) {
    return {};
  }
  const glm::vec3 middle{matrix * glm::vec4{center(), 1.0f}};
  const glm::vec3 half = size() * 0.5f;
  glm::vec3 reach{0.0f};
  for (int axis = 0; axis < 3; ++axis) {
    reach += glm::abs(glm::vec3{matrix[axis]}) * half[axis];
  }
  return {middle - reach, middle + reach};
}

float bounds::distance_to(glm::vec3 point) const {
  return glm::distance(point, glm::clamp(point, min, max));
}

}  // namespace kelvara::engine
