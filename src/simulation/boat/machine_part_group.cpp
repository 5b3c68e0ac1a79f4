/*
 * Fills the slots of a boat or an engine with pooled instances and empties them again. Loading
 * stands instances on the pivots, the shader step reads those instances and so must follow it, and
 * unloading returns them to the pool and resets the slot for the next model.
 */
#include "simulation/boat/machine_part_group.h"

#include <algorithm>
#include <array>

#include "boat_model/machine/machine_part.h"
#include "boat_model/part.h"
#include "framework/pools/object_pooler.h"
#include "simulation/materials/shader_group.h"

namespace kelvara {
namespace {

bool is_inside_engine(machine_part_type type) {
  using enum machine_part_type;
  // Hidden while the engine is closed up; the caps show along with the camshafts they hold.
  constexpr std::array inside{valve, lobe, camshaft_fastener, spark_plug, crank, piston, rod};
  return std::ranges::find(inside, type) != inside.end();
}

}  // namespace

machine_part_group::machine_part_group(machine_part_type slot)
    : type(slot), external(!is_inside_engine(slot)) {}

machine_part_group machine_part_group::empty_twin() const {
  machine_part_group twin{type};
  twin.external = external;
  twin.dynamic_pivots = dynamic_pivots;
  twin.transform_list = transform_list;
  return twin;
}

// Instances are added to those already there, so a slot in use has to be unloaded first or its
// pivots carry two models.
void machine_part_group::load(const machine_part* model) {
  if (model == nullptr) {
    return;
  }
  for (scene_object* pivot : transform_list) {
    // A pivot for which the pool has nothing stays bare and takes no place in the list: if the
    // second of three fails, index 1 is the instance on the third pivot.
    if (scene_object* placed = model->objectPooler->GetPooledObject()) {
      go_list.push_back(placed);
      root(*placed, *pivot);
    }
  }
}

void machine_part_group::load(const machine_part_data* model) {
  if (model != nullptr) {
    load(model->machine_part);
  }
}

void machine_part_group::load_shaders() {
  for (scene_object* placed : go_list) {
    shader_group& slots = *placed->get<shader_group>();
    // The first instance supplies the material set and the others are assigned it, so it has to be
    // handled before them.
    if (placed == go_list.front()) {
      shader_controller.load(slots);
    } else {
      shader_controller.assign(slots);
    }
  }
}

void machine_part_group::unload() {
  for (scene_object* placed : go_list) {
    return_to_pool(*placed);
  }
  go_list.clear();
  if (dynamic_pivots) {
    transform_list.clear();
  }
  // Fading and hiding are undone here so that they do not carry over to the next model in the
  // slot.
  shader_controller.fade_to_alpha(1);
  shader_controller.enable_rendering();
  shader_controller.flush();
}

void machine_part_group::root(scene_object& placed, scene_object& pivot) {
  placed.attach_to(pivot);
  placed.set_local_scale(1);
}

// The map points into the vector, so it is valid only until the vector grows or is destroyed. If
// two groups share a type, the later one wins.
part_group_map index_by_type(std::vector<machine_part_group>& groups) {
  part_group_map by_type;
  for (machine_part_group& group : groups) {
    by_type[group.type] = &group;
  }
  return by_type;
}

std::vector<machine_part_group> empty_twins(const std::vector<machine_part_group>& groups) {
  std::vector<machine_part_group> twins;
  for (const machine_part_group& group : groups) {
    twins.push_back(group.empty_twin());
  }
  return twins;
}

}  // namespace kelvara
