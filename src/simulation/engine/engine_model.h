#pragma once

#include <map>

#include "boat_model/machine/machine_part_group.h"
#include "framework/prelude.h"

namespace kelvara {

// TODO(assembly)
class engine_model : public component {
 public:
  std::map<machine_part_type, machine_part_group*> part_group_dictionary;

  void load_metadata() {}
};

}  // namespace kelvara
