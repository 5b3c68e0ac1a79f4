#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace kelvara::engine {

/// An upright capsule, centred on its object, that walks: it goes where it is told and slides
/// along the solids and bodies in its way. Gravity is up to whoever moves it.
class character_controller : public component {
 public:
  float radius = 0.5f;
  float height = 2;

  void move(vec3 travel);
  /// Whether the last move ended against something to stand on.
  bool grounded() const { return grounded_; }

 private:
  bool grounded_ = false;
};

}  // namespace kelvara::engine
