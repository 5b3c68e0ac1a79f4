#pragma once

#include <span>

#include <filament/RenderableManager.h>
#include <filament/Scene.h>

#include "engine/render/filament/mesh_buffers.h"
#include "engine/render/frame_view.h"

namespace kelvara::engine::gpu {

/// A mesh renderer's place in Filament's scene, for as long as it is in view.
class drawable {
 public:
  drawable(filament::Engine& engine, filament::Scene& scene);
  ~drawable();

  /// `materials` has an entry for each slot of the mesh; null ones are not drawn.
  void update(const visible_mesh& source, const mesh_buffers& buffers,
              std::span<filament::MaterialInstance* const> materials);

 private:
  using instance = filament::RenderableManager::Instance;

  /// What Filament fixes when a renderable is built.
  struct structure {
    std::size_t primitives = 0;
    std::size_t bones = 0;
    bool morphs = false;

    bool operator==(const structure&) const = default;
  };

  void rebuild(const structure& wanted, const mesh_buffers& buffers);
  void write_geometry(instance renderable, const mesh& shape, const mesh_buffers& buffers);
  void write_pose(instance renderable, const visible_mesh& source);

  filament::Engine& engine_;
  filament::Scene& scene_;
  filament::RenderableManager& renderables_;
  entity entity_;
  structure structure_;
  std::vector<std::size_t> slots_;  // the mesh slot that each primitive draws
  std::uint64_t upload_ = 0;
};

}  // namespace kelvara::engine::gpu
