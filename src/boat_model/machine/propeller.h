#pragma once

#include "boat_model/machine/machine_part.h"

namespace kelvara::engine {
class mesh_renderer;
}

namespace kelvara {

/// A propeller's model.
class propeller : public machine_part {
 public:
  /// Its morph targets are diameter, rake, skew and pitch.
  engine::mesh_renderer* blade = nullptr;
};

}  // namespace kelvara
