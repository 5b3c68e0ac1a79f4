#pragma once

#include <cstdint>

#include <filament/IndexBuffer.h>
#include <filament/VertexBuffer.h>

#include "engine/render/filament/handle.h"
#include "engine/render/mesh.h"

namespace kelvara::engine::gpu {

/// A mesh's vertices and indices on the GPU. The buffers are reused while the mesh fits in them.
class mesh_buffers {
 public:
  explicit mesh_buffers(filament::Engine& engine) : engine_{engine} {}

  /// Uploads `source` unless it is already here.
  void update(const mesh& source);

  filament::VertexBuffer* vertices() const { return vertices_.get(); }
  filament::IndexBuffer* indices() const { return indices_.get(); }
  /// Tells this upload from every other, of any mesh.
  std::uint64_t upload() const { return upload_; }

 private:
  /// Which optional streams follow the one that every mesh has.
  struct layout {
    bool skinned = false;
    std::size_t morph_targets = 0;

    bool operator==(const layout&) const = default;
  };

  void allocate_vertices(std::size_t count);
  void upload_vertices(const mesh& source);
  void upload_indices(const mesh& source);

  filament::Engine& engine_;
  handle<filament::VertexBuffer> vertices_;
  handle<filament::IndexBuffer> indices_;
  layout layout_;
  std::uint64_t revision_ = 0;
  std::uint64_t upload_ = 0;
};

}  // namespace kelvara::engine::gpu
