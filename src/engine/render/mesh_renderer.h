#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace kelvara::engine {

/// Draws a mesh at its object, with one material for each of the mesh's slots.
class mesh_renderer : public component {
 public:
  static constexpr int default_draw_order = 4;
  static constexpr int last_draw_order = 7;

  mesh_renderer() = default;
  mesh_renderer(std::shared_ptr<const engine::mesh> shape, std::shared_ptr<material> look);
  mesh_renderer(std::shared_ptr<const engine::mesh> shape, material look);

  std::shared_ptr<const engine::mesh> mesh;
  /// A slot with no material is not drawn. A model's instances all share the model's materials:
  /// change them only through `own_material`, or put others in their place.
  std::vector<std::shared_ptr<material>> materials;
  /// From 0 to 1, one for each morph target.
  std::array<float, engine::mesh::max_morph_targets> morph_weights{};
  /// For a skinned mesh, one for each of its bind poses.
  std::vector<const scene_object*> bones;

  /// Only opaque things of a boat's size or so, near the camera, ever cast.
  bool cast_shadows = true;
  bool receive_shadows = true;
  /// Skips culling by view and distance, as a sky must.
  bool always_visible = false;
  /// From 0 to 7. Opaque surfaces go first and blended ones after; each lot by this, then by depth.
  int draw_order = default_draw_order;

  /// The slot's material, first swapped for a copy if anything else holds it.
  material& own_material(std::size_t slot = 0);
  /// Puts `look` in every slot.
  void set_material(const std::shared_ptr<material>& look);
  bounds world_bounds() const;

  void on_enable() override;
  void on_disable() override;
};

/// The box around every active mesh at or below `top`.
bounds visible_bounds(const scene_object& top);

}  // namespace kelvara::engine
