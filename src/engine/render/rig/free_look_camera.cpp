#include "engine/render/rig/free_look_camera.h"

#include "engine/core/scene_object.h"

namespace kelvara::engine {
namespace {

float drag_of(const input_axis& axis, const axis_provider* input) {
  return input != nullptr && *input && !axis.name.empty() ? (*input)(axis.name) * axis.gain : 0;
}

/// The parabola through the bottom, middle and top values at 0, 0.5 and 1.
template <typename Level>
float between(const std::array<Level, 3>& levels, float Level::*member, float at) {
  return levels[free_look_camera::bottom].*member * (2 * at - 1) * (at - 1) +
         levels[free_look_camera::middle].*member * 4 * at * (1 - at) +
         levels[free_look_camera::top].*member * at * (2 * at - 1);
}

}  // namespace

vec3 free_look_camera::place(const rig_step& step) {
  take_input(step);
  // The parabola may dip under the bottom orbit, which is there to keep the camera off the floor.
  const float height =
      std::max(between(orbits, &orbit::height, y_axis.value), orbits[bottom].height);
  const float radius = between(orbits, &orbit::radius, y_axis.value);
  const vec3 centre = (follow != nullptr ? *follow : object()).position();
  return centre + angle_axis(x_axis.value, axis_up) * vec3{0, height, -radius};
}

composer free_look_camera::framing() const {
  return {between(composers, &composer::screen_x, y_axis.value),
          between(composers, &composer::screen_y, y_axis.value)};
}

void free_look_camera::take_input(const rig_step& step) {
  if (step.fresh) {
    pending_drag_ = {};
  }
  pending_drag_ += vec2{drag_of(x_axis, step.input), drag_of(y_axis, step.input)};
  const vec2 drag = pending_drag_ * step.catch_up(input_lag);
  pending_drag_ -= drag;
  x_axis.value = wrap_degrees(x_axis.value + drag.x);
  y_axis.value = clamp01(y_axis.value + drag.y);
}

}  // namespace kelvara::engine
