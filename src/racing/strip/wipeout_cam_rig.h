#pragma once

#include "framework/prelude.h"

namespace kelvara::engine {
class animator;
class virtual_camera;
}  // namespace kelvara::engine

namespace kelvara {

/// A camera beside the course that takes over when a run ends. It zooms to keep its subject the
/// same size as it comes and goes.
class wipeout_cam_rig : public component {
 public:
  /// Cuts to the rig.
  void load();

  /// With one, the rig first moves along the centre line to come abreast of it.
  scene_object* target = nullptr;
  engine::virtual_camera* camera = nullptr;
  engine::animator* anim = nullptr;

  void on_update() override;
};

}  // namespace kelvara
