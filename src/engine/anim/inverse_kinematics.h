#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

// Both solvers run in the late update, over whatever the animators have posed.
namespace kelvara::engine {

/// A limb of two bones, each the parent of the next joint, that reaches for a target.
struct two_bone_limb {
  scene_object* upper = nullptr;
  scene_object* lower = nullptr;
  scene_object* end = nullptr;
  /// Which way the middle joint sticks out, in the space of the upper bone's parent.
  vec3 bend_direction{0, -1, 0};
  /// With none the limb is left alone; one out of reach is pointed at.
  scene_object* target = nullptr;

  void solve() const;
};

/// Puts a figure's hands on two targets.
class hand_ik : public component {
 public:
  two_bone_limb left_hand;
  two_bone_limb right_hand;

  void on_late_update() override;
};

/// Turns a bone's +z towards a target, as far as a neck allows.
class look_at_ik : public component {
 public:
  /// The head's present local rotation is taken as looking straight ahead.
  explicit look_at_ik(scene_object& head);

  scene_object* target = nullptr;
  float weight = 1;
  float max_degrees = 70;

  void on_late_update() override;

 private:
  scene_object* head_;
  quat straight_ahead_;
};

}  // namespace kelvara::engine
