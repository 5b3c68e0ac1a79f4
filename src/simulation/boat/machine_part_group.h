#pragma once

#include <map>
#include <vector>

#include "boat_model/machine_part_type.h"
#include "framework/prelude.h"
#include "simulation/materials/shader_controller.h"

namespace kelvara {

class machine_part;
struct machine_part_data;

/// One slot of a boat or an engine: its pivots, and the instances of one model that stand on them.
struct machine_part_group {
  explicit machine_part_group(machine_part_type type);

  machine_part_type type;
  bool external;                ///< Can be seen from outside the engine.
  bool dynamic_pivots = false;  ///< The pivots belong to other models, so `unload` drops them.
  std::vector<scene_object*> transform_list;
  std::vector<scene_object*> go_list;  ///< In pivot order.
  kelvara::shader_controller shader_controller;

  /// A slot on the same pivots with nothing in it.
  machine_part_group empty_twin() const;

  /// Places an instance on every pivot. With no model the slot stays as it is.
  void load(const machine_part* model);
  void load(const machine_part_data* model);
  /// Gives the instances one shared set of material copies.
  void load_shaders();
  void unload();

  /// Null when the slot holds no such instance.
  template <typename Part>
  Part* instance(std::size_t index) const {
    return index < go_list.size() ? go_list[index]->get<Part>() : nullptr;
  }

  /// Stands `placed` squarely on `pivot`, at the pivot's scale.
  static void root(scene_object& placed, scene_object& pivot);
};

using part_group_map = std::map<machine_part_type, machine_part_group*>;

/// The slots by type.
part_group_map index_by_type(std::vector<machine_part_group>& groups);
std::vector<machine_part_group> empty_twins(const std::vector<machine_part_group>& groups);

}  // namespace kelvara
