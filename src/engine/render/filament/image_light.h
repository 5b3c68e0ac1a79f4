#pragma once

#include <filament/IndirectLight.h>
#include <filament/Texture.h>

#include "engine/render/environment.h"
#include "engine/render/filament/handle.h"

namespace kelvara::engine::gpu {

/// An environment filtered for lighting: a cube map that blurs with roughness for reflections,
/// and spherical harmonics for diffuse light.
class image_light {
 public:
  image_light(filament::Engine& engine, const environment& source);

  filament::IndirectLight& light() const { return *light_; }

 private:
  handle<filament::Texture> reflections_;
  handle<filament::IndirectLight> light_;
};

}  // namespace kelvara::engine::gpu
