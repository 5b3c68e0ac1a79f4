#pragma once

#include "framework/prelude.h"

namespace kelvara {

class boat;
class Springy;

/// One bay of a garage. It keeps its pooled boat for the whole game; an empty bay is one whose
/// boat has an empty profile.
class garage_spot : public component {
 public:
  /// Seats the boat on its trailer and runs the bow stop up to it.
  void update_boat();
  /// Leaves the bay empty.
  void clear();

  bool takes_boats() const { return !is_jukebox && !is_living_room; }
  bool has_boat() const;

  bool is_jukebox = false;
  bool is_living_room = false;
  kelvara::boat* boat = nullptr;

  /// Carries the boat, and rocks with the trailer.
  scene_object* boat_point = nullptr;
  scene_object* boat_rear_pivot = nullptr;
  /// What the camera circles, and where it comes in from.
  scene_object* camera_target = nullptr;
  scene_object* camera_spawnpoint = nullptr;
  /// Absent where there is no trailer.
  scene_object* trailer_rod = nullptr;
  scene_object* trailer_rod_x = nullptr;
  scene_object* trailer_rod_y = nullptr;
  Springy* wobble_rb = nullptr;
};

}  // namespace kelvara
