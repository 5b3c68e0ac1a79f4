#pragma once

#include "engine/core/math.h"

namespace kelvara::engine {

class scene_object;

/// Where a ray or a moving shape first meets a body or a solid.
struct surface_hit {
  scene_object* object = nullptr;
  vec3 point;
  vec3 normal;
  float distance = 0;
};

}  // namespace kelvara::engine
