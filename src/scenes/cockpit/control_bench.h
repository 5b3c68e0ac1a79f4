#pragma once

#include <string>
#include <string_view>

#include "framework/prelude.h"

namespace kelvara {

namespace engine {
class camera;
}
class cockpit_control;

/// Where a 3D control stands on the screen, in canvas units.
struct control_place {
  vec2 anchor;
  vec2 offset;
  vec2 size;
};

/// Makes the 3D controls, each with its motions, before the camera that draws them over the scene.
class control_bench {
 public:
  explicit control_bench(scene_object& world);

  cockpit_control& pedal(scene_object& rig, const control_place& place);
  cockpit_control& wheel(scene_object& rig, const control_place& place);
  cockpit_control& push_button(scene_object& rig, const char* model, const control_place& place);
  cockpit_control& shifter(scene_object& rig, const control_place& place);
  cockpit_control& parachute(scene_object& rig, const control_place& place);
  /// A valve that unscrews about `axis`.
  cockpit_control& valve(scene_object& rig, const char* model, vec3 axis,
                         const control_place& place);
  cockpit_control& nos_switch(scene_object& rig, const control_place& place);
  cockpit_control& dyno_throttle(scene_object& rig, const control_place& place);

 private:
  cockpit_control& add(scene_object& rig, const std::string& model, std::string_view handle,
                       const control_place& place);

  engine::camera* camera_;
};

}  // namespace kelvara
