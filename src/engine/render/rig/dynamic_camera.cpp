/*
 * Swings the mount's offset from `follow` about the vertical axis, driven by one wrapped phase
 * that restarts at the mount itself.
 */
#include "engine/render/rig/dynamic_camera.h"

#include "engine/core/scene_object.h"

namespace kelvara::engine {

vec3 dynamic_camera::place(const rig_step& step) {
  const vec3 mount = object().position();
  if (follow == nullptr) {
    return mount;
  }
  phase_ = step.fresh ? 0 : std::fmod(phase_ + 2 * pi * step.seconds / period, 2 * pi);
  const vec3 pivot = follow->position();
  const vec3 boom = angle_axis(swing_degrees * std::sin(phase_), axis_up) * (mount - pivot);
  // Half a period in, the swing is back at 0 and the rise at its full 0.9.
  return pivot + boom + axis_up * (rise * (1 - std::cos(phase_)) / 2);
}

}  // namespace kelvara::engine
