/*
 * Groups scene objects in two lists of plain pointers; destroying a group leaves the objects
 * alone.
 */
#pragma once

#include <vector>

#include "boat_model/machine_part_type.h"
#include "framework/prelude.h"

namespace kelvara {

// TODO(assembly)
struct machine_part_group {
  std::vector<scene_object*> transform_list;
  std::vector<scene_object*> go_list;
};

}  // namespace kelvara
