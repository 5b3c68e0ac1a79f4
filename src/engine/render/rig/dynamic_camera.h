#pragma once

#include "engine/render/rig/virtual_camera.h"

namespace kelvara::engine {

/// A camera on a boom: it rides its object and slowly swings about `follow`, rising and dipping.
class dynamic_camera : public virtual_camera {
 public:
  float swing_degrees = 24;
  float rise = 0.9f;  // metres above the mount at the top of the swing
  float period = 11;  // seconds

 protected:
  vec3 place(const rig_step& step) override;

 private:
  float phase_ = 0;
};

}  // namespace kelvara::engine
