#pragma once

#include "boat_model/machine/machine_part.h"

namespace kelvara::engine {
class animator;
}

namespace kelvara {

// TODO(assembly)
class cabin : public machine_part {
 public:
  engine::animator* steering_wheel_anim = nullptr;
  scene_object* nos_holder = nullptr;
};

}  // namespace kelvara
