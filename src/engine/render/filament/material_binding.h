#pragma once

#include <array>

#include <filament/MaterialInstance.h>

#include "engine/render/filament/shader_library.h"
#include "engine/render/filament/texture_store.h"
#include "engine/render/frame_view.h"

namespace kelvara::engine::gpu {

/// What every 3D shader is told about a frame; common.glsl and matte.mat give the meanings.
struct frame_parameters {
  static constexpr std::size_t vectors_per_lamp = 3;

  std::uint64_t frame = 0;
  filament::math::float4 eye;
  filament::math::float4 fog;
  std::array<filament::math::float4, frame_view::max_lamps * vectors_per_lamp> lamps{};
  std::int32_t lamp_count = 0;
};

/// A material as Filament holds it.
class material_binding {
 public:
  material_binding(filament::Engine& engine, shader_library& shaders, texture_store& textures)
      : engine_{engine}, shaders_{shaders}, textures_{textures} {}

  /// Brings the instance up to date, once a frame however many meshes ask.
  filament::MaterialInstance& update(const material& source, const frame_parameters& frame);

 private:
  void choose_shader(const material& source);
  void write_numbers(const material& source);
  void write_state(const material& source);
  void write_textures(const material& source);
  void write_frame(const frame_parameters& frame);

  filament::Engine& engine_;
  shader_library& shaders_;
  texture_store& textures_;
  const shader* shader_ = nullptr;
  handle<filament::MaterialInstance> instance_;
  std::uint64_t revision_ = 0;
  std::uint64_t frame_ = 0;
};

}  // namespace kelvara::engine::gpu
