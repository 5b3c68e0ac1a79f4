#pragma once

#include <glm/glm.hpp>
#include <limits>

namespace kelvara::engine {

// An axis-aligned box. It starts empty and grows around what is added.
struct bounds {
  glm::vec3 min{std::numeric_limits<float>::max()};
  glm::vec3 max{std::numeric_limits<float>::lowest()};

  bool empty() const { return min.x > max.x; }
  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 size() const { return max - min; }

  void add(glm::vec3 point);
  void add(const bounds& other);
  bounds transformed(const glm::mat4& matrix) const;
  // Zero for a point inside the box.
  float distance_to(glm::vec3 point) const;
};

}  // namespace kelvara::engine
