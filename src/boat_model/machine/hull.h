#pragma once

#include "boat_model/machine/machine_part.h"

namespace kelvara::engine {
class hull_buoyancy;
}

namespace kelvara {

/// A hull's model and the points at which everything else is bolted to it.
class hull : public machine_part {
 public:
  engine::hull_buoyancy* fo = nullptr;

  // Mounts of outboard, stern and jet drives.
  scene_object* propulsion = nullptr;
  scene_object* propulsion_left = nullptr;
  scene_object* propulsion_right = nullptr;
  /// Below the mount, amid the drive that hangs from it, where a close-up looks.
  scene_object* drive_view = nullptr;

  // Mounts of inboard drives, and the anchors of their struts.
  scene_object* propulsion_rear = nullptr;
  scene_object* propulsion_rear_left = nullptr;
  scene_object* propulsion_rear_right = nullptr;
  scene_object* propulsion_rear_strut = nullptr;
  scene_object* propulsion_rear_strut_left = nullptr;
  scene_object* propulsion_rear_strut_right = nullptr;

  scene_object* cabin_root = nullptr;
  scene_object* rear_pivot = nullptr;  ///< The keel at the transom.
  scene_object* lock_pivot = nullptr;  ///< Meets a trailer's bow stop; none on a forked bow.
};

}  // namespace kelvara
