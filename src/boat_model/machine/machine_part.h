#pragma once

#include "framework/prelude.h"

namespace kelvara {

// TODO(assembly)
class machine_part : public component {
 public:
  scene_object* secondary_pivot = nullptr;
};

}  // namespace kelvara
