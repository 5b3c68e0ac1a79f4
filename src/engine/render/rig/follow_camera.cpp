/*
 * Eases heading and height towards those of `follow`, while ground position is taken from it
 * directly.
 */
#include "engine/render/rig/follow_camera.h"

#include <utility>

#include "engine/core/scene_object.h"

namespace kelvara::engine {

vec3 follow_camera::place(const rig_step& step) {
  if (follow == nullptr) {
    return object().position();
  }
  rig_step easing = step;
  // A new target counts as fresh, so the camera snaps to it. The exchange runs on every step,
  // keeping `followed_` current.
  easing.fresh |= std::exchange(followed_, follow) != follow;

  const vec3 target = follow->position();
  const float turn = delta_degrees(heading_, heading_of(*follow));
  heading_ = wrap_degrees(heading_ + turn * easing.catch_up(transposer.heading_lag));
  height_ = lerp(height_, target.y, easing.catch_up(transposer.height_lag));
  return vec3{target.x, height_, target.z} +
         angle_axis(heading_, axis_up) * transposer.follow_offset;
}

}  // namespace kelvara::engine
