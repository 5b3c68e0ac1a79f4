#pragma once

#include "framework/prelude.h"

namespace kelvara {

/// Rocks a prop that has been pushed, and lets it settle. It is a weight on a spring at the top of
/// a mast: `GeoParent` leans towards the weight.
class Springy : public component {
 public:
  /// Pushes are horizontal: towards a place, or along a direction.
  void impulse(vec3 position, float force);
  void impulse_direction(vec3 direction, float force);
  /// The jolts of a trailer that is rolled in.
  void roll(vec3 direction, float force);
  void Reset();

  /// The prop. Its local rotation is the spring's to write.
  scene_object* GeoParent = nullptr;
  float springForce = 80;
  float drag = 2.5f;
  /// In metres; the taller the mast, the less a push tilts the prop.
  float mast_height = 4;

  void on_fixed_update() override;

 private:
  routine force_routine(vec3 direction, float force);
  routine roll_routine(vec3 direction, float force);

  vec3 offset_;
  vec3 velocity_;
};

}  // namespace kelvara
