#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/render/rig/camera_pose.h"

namespace kelvara::engine {

/// How far an input axis moved this frame.
using axis_provider = std::function<float(const std::string& axis_name)>;

/// What the rig tells a virtual camera when it asks for its pose.
struct rig_step {
  float seconds = 0;  // real time, so that cameras move while the game is paused
  float aspect = 1;
  /// The camera has only now gone live and must not ease in from where it last was.
  bool fresh = false;
  /// Only the live camera is given one.
  const axis_provider* input = nullptr;

  /// The share of the remaining way to cover in this step when lagging by `lag` seconds.
  float catch_up(float lag) const;
};

/// A point of view that the `camera_rig` may show. Of the active ones, that with the highest
/// priority is live; of equals, the one activated last.
///
/// This plain kind has its object's pose, turned towards `look_at` when that is set. No kind moves
/// its own object.
class virtual_camera : public component {
 public:
  int priority = 0;
  float field_of_view = 60;
  scene_object* follow = nullptr;
  scene_object* look_at = nullptr;
  /// From `look_at` to the point aimed at, along its heading.
  vec3 look_offset;
  engine::composer composer;
  /// Degrees of steady trembling, as of a camera that is carried along.
  float shake = 0;
  /// Metres: with a `look_at`, the lens narrows so that a subject this long fills
  /// `subject_share` of the picture's width at any distance, though it never opens wider than
  /// `field_of_view`. 0 leaves the lens as it is.
  float subject_length = 0;
  float subject_share = 0.4f;

  camera_pose evaluate(const rig_step& step);
  /// A pointer that expires with this camera.
  std::weak_ptr<virtual_camera> watch() { return {self_}; }

  void on_enable() override;
  void on_disable() override;

 protected:
  virtual vec3 place(const rig_step& step);
  virtual engine::composer framing() const { return composer; }

  /// Degrees from +z to where the object points, ignoring its pitch and roll.
  static float heading_of(const scene_object& target);

 private:
  vec3 subject() const;

  std::shared_ptr<virtual_camera> self_{this, [](virtual_camera*) {}};
};

}  // namespace kelvara::engine
