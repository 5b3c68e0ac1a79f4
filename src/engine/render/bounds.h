#pragma once

#include <limits>

#include "engine/core/math.h"

namespace kelvara::engine {

/// An axis-aligned box. It starts empty and grows around what is added.
struct bounds {
  vec3 min{std::numeric_limits<float>::max()};
  vec3 max{std::numeric_limits<float>::lowest()};

  bool empty() const { return min.x > max.x; }
  vec3 center() const { return (min + max) * 0.5f; }
  vec3 size() const { return max - min; }

  void add(vec3 point);
  void add(const bounds& other);
  bounds transformed(const mat4& matrix) const;
  /// Zero for a point inside the box.
  float distance_to(vec3 point) const;
};

}  // namespace kelvara::engine
