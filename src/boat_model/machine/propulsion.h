#pragma once

#include "boat_model/machine/machine_part.h"

namespace kelvara {

enum class propulsion_type { outboard, inboard, stern, jet };

/// The model of one drive unit.
class propulsion : public machine_part {
 public:
  kelvara::propulsion_type propulsion_type = propulsion_type::stern;
  scene_object* propeller_pivot = nullptr;  ///< None on a jet.
  scene_object* engine_pivot = nullptr;     ///< Only an outboard carries its engine.

  // The ends of an inboard's strut.
  scene_object* rear_strut_pivot_top = nullptr;
  scene_object* rear_strut_pivot_bottom = nullptr;
};

}  // namespace kelvara
