/*
 * Rebuilds a mesh every late update from what the derived class's `build` adds, and shows it
 * through a renderer made when first needed. The renderer's object hangs from the world's root,
 * not from the owner, so vertices can be given in world space, but its layer, visibility and end
 * must be passed on by hand.
 */
#include "engine/render/effects/world_mesh.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"

namespace kelvara::engine {

viewpoint::viewpoint(const camera& lens)
    : position(lens.object().position()),
      right(lens.object().right()),
      up(lens.object().up()),
      forward(lens.object().forward()),
      half_extent(lens.half_extent()) {}

void add_sprite(mesh& to, vec3 centre, vec3 right, vec3 up, vec4 linear_color) {
  const std::uint32_t first = to.add_vertex(centre - right + up, axis_up, {0, 0}, linear_color);
  to.add_vertex(centre + right + up, axis_up, {1, 0}, linear_color);
  to.add_vertex(centre + right - up, axis_up, {1, 1}, linear_color);
  to.add_vertex(centre - right - up, axis_up, {0, 1}, linear_color);
  to.add_quad(first, first + 1, first + 2, first + 3);
}

void world_mesh::on_late_update() {
  const camera* lens = idle() || !world::current().device.draws ? nullptr : viewer();
  if (lens == nullptr) {
    // Named in full to bypass the override: a derived `on_disable` would also throw away its
    // particles or marks, when only the picture has to be hidden.
    world_mesh::on_disable();
    return;
  }
  if (renderer_ == nullptr) {
    create_renderer();
  }
  mesh_->clear();
  build(*mesh_, viewpoint{*lens});
  const bool visible = !mesh_->indices.empty();
  if (visible) {
    mesh_->commit();
  }
  renderer_->object().set_layer(object().layer());
  renderer_->set_enabled(visible);
}

void world_mesh::on_disable() {
  if (renderer_ != nullptr) {
    renderer_->set_enabled(false);
  }
}

void world_mesh::on_destroy() {
  if (renderer_ != nullptr) {
    renderer_->object().destroy();
    renderer_ = nullptr;
  }
}

const mesh* world_mesh::drawn() const {
  // A hidden mesh may still hold an older frame's triangles, so the renderer decides.
  return renderer_ != nullptr && renderer_->enabled() ? mesh_.get() : nullptr;
}

const camera* world_mesh::viewer() const {
  const camera* overlay = camera::main_overlay();
  const bool in_overlay = overlay != nullptr && (overlay->layer_mask >> object().layer() & 1U) != 0;
  return in_overlay ? overlay : camera::main();
}

void world_mesh::create_renderer() {
  material look = make_material();
  look.double_sided = true;
  mesh_ = std::make_shared<mesh>();
  scene_object& holder = world::current().root().add_child(object().name() + " mesh");
  renderer_ = &holder.add<mesh_renderer>(mesh_, std::move(look));
  renderer_->cast_shadows = false;
  renderer_->receive_shadows = false;
  // Comes last, so that a derived class can override the shadow settings above.
  set_up(*renderer_);
}

}  // namespace kelvara::engine
