#pragma once

#include <memory>

#include "engine/render/environment.h"
#include "engine/render/texture.h"

namespace kelvara::engine {

/// The upper half of an environment flattened onto a disc, which is much cheaper for the water to
/// read than a cube. A texel holds the square root of the radiance over `gain`.
struct sky_mirror {
  explicit sky_mirror(const environment& source);

  std::shared_ptr<texture> picture;
  float gain = 1;
};

}  // namespace kelvara::engine
