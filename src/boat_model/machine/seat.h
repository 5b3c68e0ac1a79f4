#pragma once

#include "boat_model/machine/machine_part.h"

namespace kelvara {

/// A seat's model.
class seat : public machine_part {
 public:
  scene_object* rider_position = nullptr;
};

}  // namespace kelvara
