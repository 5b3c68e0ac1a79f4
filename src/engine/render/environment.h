#pragma once

#include <functional>
#include <memory>

#include "engine/core/math.h"

namespace kelvara::engine {

/// The light that arrives from every direction: what metal reflects and what fills the shade.
/// It never changes; to relight a scene, make a new one (the renderer takes some tens of
/// milliseconds to filter it, so not every frame).
struct environment {
  /// From a unit direction to linear radiance, where 1 lights a white surface to white. It is
  /// called later, and only when there is a display, so it must own whatever it reads.
  using radiance_function = std::function<vec3(vec3 direction)>;

  radiance_function radiance;
  int resolution = 0;  // texels along a cube face; a power of two

  static std::shared_ptr<const environment> from_function(radiance_function radiance,
                                                          int resolution = 64);
  static std::shared_ptr<const environment> uniform(vec3 radiance);
};

}  // namespace kelvara::engine
