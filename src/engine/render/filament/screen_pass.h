#pragma once

#include <filament/IndexBuffer.h>
#include <filament/Renderer.h>
#include <filament/VertexBuffer.h>

#include "engine/render/draw_list.h"
#include "engine/render/filament/shader_library.h"
#include "engine/render/filament/stage.h"
#include "engine/render/filament/texture_store.h"
#include "engine/render/screen_cover.h"

namespace kelvara::engine::gpu {

/// Fills the window at its full resolution: the 3D picture, then the interface over it.
class screen_pass {
 public:
  screen_pass(filament::Engine& engine, shader_library& shaders, texture_store& textures);

  /// Takes the interface of this frame.
  void paint(ivec2 screen_size);
  /// What `paint` took, less whatever lies under a backdrop.
  const draw_list& interface() const { return list_; }
  /// The interface hides the whole screen, so the 3D picture need not be drawn.
  bool hides_world() const { return hides_world_; }
  /// With no `picture` the interface stands on black.
  void prepare(const filament::Texture* picture, ivec2 screen_size);
  void render(filament::Renderer& renderer);

 private:
  void upload();
  void show_picture(const filament::Texture* picture, std::uint32_t first_index, ivec2 screen_size);
  void show_interface();

  filament::Engine& engine_;
  shader_library& shaders_;
  texture_store& textures_;
  stage stage_;
  draw_list list_;
  screen_cover cover_;
  bool hides_world_ = false;
  handle<filament::VertexBuffer> vertices_;
  handle<filament::IndexBuffer> indices_;
  handle<filament::MaterialInstance> picture_material_;
  std::vector<handle<filament::MaterialInstance>> batch_materials_;
  entity picture_entity_;
  entity interface_entity_;
};

}  // namespace kelvara::engine::gpu
