#pragma once

#include <array>

#include "engine/render/rig/virtual_camera.h"

namespace kelvara::engine {

/// A circle about the followed object.
struct orbit {
  float height = 0;
  float radius = 0;
};

/// A value that the player drags.
struct input_axis {
  /// What the rig's provider is asked for; empty for no input.
  std::string name;
  float value = 0;
  /// Change of the value for one unit of input, which is about ten pixels.
  float gain = 1;
};

/// A camera that the player swings around `follow`, on a surface through three orbits. The orbits
/// keep to the world's axes, however the target turns.
class free_look_camera : public virtual_camera {
 public:
  enum level { top, middle, bottom };

  std::array<orbit, 3> orbits{{{5, 4}, {2, 7}, {0.2f, 6}}};
  /// The framing on each orbit, in place of the single `composer`.
  std::array<engine::composer, 3> composers;
  /// The heading of the view in degrees: at 0 the camera looks along +z.
  input_axis x_axis{"Mouse X", 0, 3};
  /// From 0 on the bottom orbit to 1 on the top one.
  input_axis y_axis{"Mouse Y", 0.5f, -0.03f};
  /// Seconds over which a drag plays out.
  float input_lag = 0.1f;

 protected:
  vec3 place(const rig_step& step) override;
  engine::composer framing() const override;

 private:
  void take_input(const rig_step& step);

  vec2 pending_drag_;
};

}  // namespace kelvara::engine
