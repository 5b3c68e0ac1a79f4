#pragma once

#include <filament/IndexBuffer.h>
#include <filament/RenderTarget.h>
#include <filament/Renderer.h>
#include <filament/Texture.h>
#include <filament/VertexBuffer.h>

#include "engine/core/math.h"
#include "engine/render/filament/shader_library.h"
#include "engine/render/filament/stage.h"

namespace kelvara::engine::gpu {

/// Smooths the stair-stepped edges of the 3D picture at its own size, before it is stretched over
/// the window: each pixel of the picture is filtered once, however large the window.
class edge_pass {
 public:
  edge_pass(filament::Engine& engine, shader_library& shaders);

  /// Takes the picture to smooth; `smoothed` is then a picture of the same size.
  void prepare(const filament::Texture& picture);
  void render(filament::Renderer& renderer);
  const filament::Texture& smoothed() const { return *smoothed_; }

 private:
  void resize(glm::uvec2 size);

  filament::Engine& engine_;
  stage stage_;
  handle<filament::Texture> smoothed_;
  handle<filament::RenderTarget> target_;
  handle<filament::VertexBuffer> vertices_;
  handle<filament::IndexBuffer> indices_;
  handle<filament::MaterialInstance> filter_;
  entity cover_;
};

}  // namespace kelvara::engine::gpu
