/*
 * Keeps an opaque and a see-through copy of every material slot and decides which set the attached
 * shader groups draw. The first group goes through load, which makes the copies; later groups go
 * through assign and draw with the same ones, so one recolour or scroll reaches them all. Groups
 * are held by plain pointer and are not owned here.
 */
#include "simulation/materials/shader_controller.h"

#include <algorithm>

#include "boat_model/part.h"
#include "engine/render/material.h"
#include "simulation/materials/shader_group.h"

namespace kelvara {
namespace {

// Slot numbers index both lists, so a group with fewer slots than there are copies makes at throw.
// Slots beyond the copies keep what they show.
void show(shader_group& group, const std::vector<std::shared_ptr<engine::material>>& copies) {
  for (std::size_t slot = 0; slot < copies.size(); ++slot) {
    group.materials.at(slot).assign_material(copies[slot]);
  }
}

}  // namespace

void shader_controller::load(shader_group& data) {
  // Copies of an earlier model would otherwise sit in front and shift every slot number.
  flush();
  for (const material_group& slot : data.materials) {
    local_materials.push_back(slot.generate_material());
    local_materials_transparent.push_back(slot.generate_transparent_material());
  }
  assign(data);
}

void shader_controller::assign(shader_group& data) {
  shader_groups.push_back(&data);
  show(data, local_materials);
}

void shader_controller::flush() {
  shader_groups.clear();
  local_materials.clear();
  local_materials_transparent.clear();
}

void shader_controller::fade_to_alpha(float alpha) {
  const bool opaque = alpha == 1;
  for (shader_group* group : shader_groups) {
    show(*group, opaque ? local_materials : local_materials_transparent);
  }
  if (opaque) {
    return;
  }
  // The alpha is replaced, not multiplied: fading to 0.5 twice still gives 0.5.
  for (const auto& copy : local_materials_transparent) {
    copy->set_main_color(copy->main_color().with_alpha(alpha));
  }
}

// Negative steps wrap too: an offset of 0.1 moved by -0.3 becomes 0.8.
void shader_controller::scroll_texture(engine::vec2 value) {
  for (const auto& copy : local_materials) {
    // The texture repeats, and a whole offset would grow until it lost its precision.
    copy->set_texture_offset(glm::fract(copy->texture_offset() + value));
  }
}

void shader_controller::enable_rendering() {
  for (const shader_group* group : shader_groups) {
    group->enable_rendering();
  }
}

void shader_controller::disable_rendering() {
  for (const shader_group* group : shader_groups) {
    group->disable_rendering();
  }
}

namespace {

void give_finish(engine::material& look, const part_finish& finish) {
  // The tint takes over the look's present alpha, so a faded copy stays as faded as it was.
  look.set_main_color(finish.tint.with_alpha(look.main_color().a));
  look.set_float("_Metallic", finish.metallic);
  look.set_float("_Roughness", finish.roughness);
}

}  // namespace

bool show_finish(const shader_controller& model, const part* fitted, machine_part_type type) {
  if (fitted == nullptr || !fitted->finish || model.local_materials.empty()) {
    return false;
  }
  const part_finish& finish = *fitted->finish;
  // An empty list of models means that the finish suits every model of the part.
  if (!finish.models.empty() && std::ranges::find(finish.models, type) == finish.models.end()) {
    return false;
  }
  give_finish(*model.local_materials.front(), finish);
  if (!model.local_materials_transparent.empty()) {
    give_finish(*model.local_materials_transparent.front(), finish);
  }
  return true;
}

}  // namespace kelvara
