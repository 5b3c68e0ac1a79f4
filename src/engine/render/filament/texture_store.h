#pragma once

#include <array>

#include <filament/MaterialInstance.h>
#include <filament/Texture.h>

#include "engine/render/filament/handle.h"
#include "engine/render/filament/resource_cache.h"
#include "engine/render/texture.h"

namespace kelvara::engine::gpu {

/// What a shader is to get from a texture's bytes.
enum class texel_use {
  light,   // decoded from sRGB
  data,    // as stored
  screen,  // as stored but multiplied by alpha, so that edges filter cleanly
};

/// The textures on the GPU, uploaded when they are first bound and again when they change.
class texture_store {
 public:
  explicit texture_store(filament::Engine& engine) : engine_{engine} {}

  /// A null or empty `source` binds plain white.
  void bind(filament::MaterialInstance& instance, const char* sampler,
            const std::shared_ptr<const texture>& source, texel_use use);
  void end_frame();

  const std::shared_ptr<const texture> white = single_texel(255);
  const std::shared_ptr<const texture> clear = single_texel(0);

 private:
  struct uploaded {
    handle<filament::Texture> image;
    std::uint32_t version = 0;
    /// Its file would not decode at this version, which is drawn white instead.
    bool undecodable = false;
  };

  static std::shared_ptr<const texture> single_texel(std::uint8_t value);
  /// `pixels` are the source's, decoded if need be.
  void upload(const texture& source, std::vector<std::uint8_t> pixels, texel_use use,
              uploaded& twin);

  filament::Engine& engine_;
  std::array<resource_cache<texture, uploaded>, 3> by_use_;
};

}  // namespace kelvara::engine::gpu
