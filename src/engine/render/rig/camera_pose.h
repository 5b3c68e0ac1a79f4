#pragma once

#include "engine/core/math.h"

namespace kelvara::engine {

/// Where a camera stands, which way it looks and how much it sees.
struct camera_pose {
  vec3 position;
  quat rotation = no_rotation;
  float field_of_view = 60;  // vertical, in degrees
};

camera_pose blend(const camera_pose& from, const camera_pose& to, float share);

/// Where on screen a camera keeps its subject: 0 to 1 from the left and from the bottom.
struct composer {
  float screen_x = 0.5f;
  float screen_y = 0.5f;

  /// The rotation, with a level horizon, that shows `subject` at this place on screen.
  quat aim(const camera_pose& from, vec3 subject, float aspect) const;
};

}  // namespace kelvara::engine
