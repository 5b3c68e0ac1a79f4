#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace kelvara::engine {

/// A soft dark patch under its object, which sets it on the ground at any quality.
class contact_shadow : public component {
 public:
  /// `footprint` is the width and the length in metres.
  explicit contact_shadow(vec2 footprint, float opacity = 0.6f)
      : size(footprint), opacity_(opacity) {}

  vec2 size;
  /// From the object to the middle of the patch.
  vec3 offset;
  /// The height in the world of a level ground, such as the water. The patch then stays flat on
  /// it, and shrinks away as the object rises.
  std::optional<float> ground;

  void on_late_update() override;
  void on_disable() override;
  void on_destroy() override;
  int step_order() const override { return 10000; }

 private:
  void create_patch();

  float opacity_;
  scene_object* patch_ = nullptr;  // not a child, so that it is no part of the object's bounds
};

}  // namespace kelvara::engine
