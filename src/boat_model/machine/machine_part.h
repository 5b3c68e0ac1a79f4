#pragma once

#include "boat_model/machine_part_type.h"
#include "framework/prelude.h"

namespace kelvara {

class objectPooler;

/// The 3D model of one piece of a boat or an engine, or the template of that model's pool.
class machine_part : public component {
 public:
  kelvara::objectPooler* objectPooler = nullptr;  ///< Of a template.
  machine_part_type type = machine_part_type::hull;
  /// What moves: the tilting end of a drive, the butterflies of a ram. Most models have none.
  scene_object* secondary_pivot = nullptr;
};

/// Hides a pooled instance and puts it back among the free ones.
void return_to_pool(scene_object& instance);

}  // namespace kelvara
