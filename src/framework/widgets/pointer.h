#pragma once

#include "engine/ui/fwd.h"
#include "framework/prelude.h"

namespace kelvara {

/// A callout: a line from a fixed point of the screen to a marker that follows a point of the
/// scene.
class pointer : public component {
 public:
  void set_target(scene_object* followed) { target = followed; }

  /// Its first point stays; its second is moved.
  engine::ui::line* line = nullptr;
  engine::ui::element* circle = nullptr;
  scene_object* target = nullptr;

  void on_late_update() override;
};

/// Where the main camera shows a point of the world, in pixels. A point behind the camera is
/// mirrored off the screen.
vec2 screen_point_of(vec3 position);

}  // namespace kelvara
