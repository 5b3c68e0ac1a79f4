/*
 * Ties a mesh and its materials to a scene object, and keeps the renderer in the shared roster
 * while it is enabled.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/world.h"

namespace kelvara::engine {

mesh_renderer::mesh_renderer(std::shared_ptr<const engine::mesh> shape,
                             std::shared_ptr<material> look)
    : mesh{std::move(shape)} {
  // Needs the mesh already in place, since its slot count sets the length of the list.
  set_material(look);
}

mesh_renderer::mesh_renderer(std::shared_ptr<const engine::mesh> shape, material look)
    : mesh_renderer{std::move(shape), std::make_shared<material>(std::move(look))} {}

material& mesh_renderer::own_material(std::size_t slot) {
  std::shared_ptr<material>& held = materials.at(slot);
  // The count is 0 for an empty slot, which gets a default material, and above 1 for a shared one,
  // even if the other holder is another slot of this renderer.
  if (held.use_count() != 1) {
    held = std::make_shared<material>(held ? *held : material{});
  }
  return *held;
}

void mesh_renderer::set_material(const std::shared_ptr<material>& look) {
  materials = std::vector(mesh ? mesh->slot_count() : 1, look);
}

bounds mesh_renderer::world_bounds() const {
  return mesh ? mesh->bounds().transformed(object().world_matrix()) : bounds{};
}

void mesh_renderer::on_enable() {
  the<roster<mesh_renderer>>().join(*this);
}

void mesh_renderer::on_disable() {
  the<roster<mesh_renderer>>().leave(*this);
}

bounds visible_bounds(const scene_object& top) {
  bounds result;
  for (const mesh_renderer* renderer : top.all_in_children<mesh_renderer>()) {
    if (renderer->enabled() && renderer->object().active_in_hierarchy()) {
      result.add(renderer->world_bounds());
    }
  }
  return result;
}

}  // namespace kelvara::engine
