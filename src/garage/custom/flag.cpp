/*
 * Flies a cloth flag that copies its mount's place every frame instead of being its child. The
 * `load` overloads build on each other: the one with an id finds the entry, the one with an entry
 * places the flag and then restarts the cloth. Whenever the cloth has moved, its shape is copied
 * into the mesh being drawn.
 */
#include "garage/custom/flag.h"

#include "engine/physics/cloth.h"
#include "engine/render/mesh_renderer.h"
#include "framework/zu.h"
#include "garage/custom/zu_custom.h"

namespace kelvara {
namespace {

constexpr float fabric_roughness = 0.85f;
/// Enough to hold the picture open on a boat at rest.
const vec3 breeze{4, 2, -22};

}  // namespace

void flag::on_attach() {
  cloth = &object().add<engine::cloth>();
  cloth->external_acceleration = breeze;
  cloth->on_moved.listen([this] { show_cloth(); });

  engine::material fabric = engine::material::standard(engine::colors::white, 0, fabric_roughness);
  fabric.double_sided = true;
  // The renderer shares this mesh, so what `show_cloth()` writes is what is drawn.
  shape_ = std::make_shared<engine::mesh>();
  mesh_renderer = &object().add<engine::mesh_renderer>(shape_, std::move(fabric));
}

void flag::load(const material_flag* entry) {
  // Switching off and on restarts the cloth.
  cloth->set_enabled(false);
  cloth->set_enabled(true);
  if (entry != nullptr) {
    mesh_renderer->own_material().set_main_texture(entry->texture());
  }
}

void flag::load(scene_object& mount) {
  target = &mount;
  object().set_position(mount.position());
  object().set_rotation(mount.rotation());
  // The scale is taken once, here; later frames follow position and rotation only.
  object().set_local_scale(mount.world_scale());
  object().set_active(true);
}

void flag::load(scene_object& mount, const material_flag* entry) {
  // The mount comes first, so the cloth restarts in its new place.
  load(mount);
  load(entry);
}

void flag::load(scene_object& mount, std::string_view id) {
  const zu_custom& catalogue = *zu::core->custom;
  if (const material_flag* entry = catalogue.find_flag(id)) {
    load(mount, entry);
    return;
  }
  // A boat that never chose a flag flies the first one; that is no fault, so it is not logged.
  if (id.empty()) {
    load(mount, &catalogue.flags.front());
  } else {
    log::message("Flag with ID: {} DNE.", id);
  }
}

void flag::on_late_update() {
  if (target != nullptr) {
    object().set_position(target->position());
    object().set_rotation(target->rotation());
    // Hides the renderer rather than the object, so this update keeps running and can show the
    // flag again.
    mesh_renderer->set_enabled(target->active_in_hierarchy());
  }
}

void flag::show_cloth() {
  shape_->positions = cloth->positions();
  shape_->normals = cloth->normals();
  shape_->uvs = cloth->uvs();
  shape_->indices = cloth->indices();
  shape_->commit();
}

}  // namespace kelvara
