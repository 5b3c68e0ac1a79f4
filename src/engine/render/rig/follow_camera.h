#pragma once

#include "engine/render/rig/virtual_camera.h"

namespace kelvara::engine {

/// How a camera keeps station on what it follows.
struct transposer {
  /// Along the target's heading; its pitch and roll are ignored.
  vec3 follow_offset{0, 2, -6};
  /// Seconds of lag. There is none over the ground, where a fast target would get away.
  float heading_lag = 0.3f;
  float height_lag = 0.25f;
};

/// A chase camera: it keeps an offset from `follow`.
class follow_camera : public virtual_camera {
 public:
  engine::transposer transposer;

 protected:
  vec3 place(const rig_step& step) override;

 private:
  const scene_object* followed_ = nullptr;
  float heading_ = 0;
  float height_ = 0;
};

}  // namespace kelvara::engine
