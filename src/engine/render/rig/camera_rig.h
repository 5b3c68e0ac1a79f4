#pragma once

#include <optional>

#include "engine/render/rig/virtual_camera.h"

namespace kelvara::engine {

enum class blend_style { cut, ease_in_out };

struct camera_blend {
  blend_style style = blend_style::cut;
  float seconds = 0;
};

/// Sits on the main camera's object and, before any other late step, gives it the pose and field of
/// view of the live `virtual_camera`. With none live, the camera stays where it was.
class camera_rig : public component {
 public:
  /// Read at the moment another camera goes live.
  camera_blend default_blend;
  axis_provider axis_input;

  /// As of the last late step.
  virtual_camera* live_camera() const { return live_.lock().get(); }
  bool blending() const { return transition_.has_value(); }

  void on_late_update() override;
  int step_order() const override { return -10000; }

 private:
  /// The view being left goes on moving with its camera, even though that is switched off.
  struct transition {
    std::weak_ptr<virtual_camera> outgoing;
    camera_pose from;
    camera_pose outgoing_pose;
    float seconds = 0;
    float elapsed = 0;
  };

  void switch_to(virtual_camera* incoming);
  camera_pose blend_towards(const camera_pose& target, rig_step step);
  void show(const camera_pose& pose);

  std::weak_ptr<virtual_camera> live_;
  camera_pose live_pose_;
  std::optional<camera_pose> shown_;
  std::optional<transition> transition_;
};

}  // namespace kelvara::engine
