#pragma once

#include <unordered_map>

#include <filament/ColorGrading.h>
#include <filament/RenderTarget.h>
#include <filament/Renderer.h>

#include "engine/render/filament/drawable.h"
#include "engine/render/filament/lighting.h"
#include "engine/render/filament/stage.h"

namespace kelvara::engine::gpu {

/// Draws the 3D scene, tone-mapped and at the render scale, into a texture.
class world_pass {
 public:
  world_pass(filament::Engine& engine, shader_library& shaders, texture_store& textures);

  /// Takes the current world as `viewer` sees it, for a picture of `screen_size` times the render
  /// scale, or of `screen_size` itself when `full_scale`.
  void prepare(const camera& viewer, ivec2 screen_size, bool full_scale = false);
  void render(filament::Renderer& renderer);
  const filament::Texture& picture() const { return *picture_; }
  filament::RenderTarget& target() const { return *target_; }

 private:
  void resize(ivec2 size);
  void aim_camera(const frame_view& view);
  void set_effects(const render_settings& settings, bool shadows);
  void update_drawables(const frame_view& view);

  filament::Engine& engine_;
  shader_library& shaders_;
  texture_store& textures_;
  handle<filament::ColorGrading> grading_;
  handle<filament::Texture> picture_;
  handle<filament::RenderTarget> target_;
  stage stage_;
  lighting lighting_;
  frame_parameters frame_;
  vec4 background_;
  resource_cache<mesh, mesh_buffers> meshes_;
  resource_cache<material, material_binding> materials_;
  /// The keys are never followed; all that a drawable shows is written anew each frame.
  std::unordered_map<const mesh_renderer*, drawable> drawables_;
};

}  // namespace kelvara::engine::gpu
