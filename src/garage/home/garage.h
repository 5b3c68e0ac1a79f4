#pragma once

#include <memory>
#include <vector>

#include "garage/home/garage_spot.h"

namespace kelvara {

class boat_profile;

/// A row of bays that the player steps along: their own garage, or the boat show's hall.
class garage : public component {
 public:
  /// Gives every bay its pooled boat.
  void load_metadata();

  void toggle_left() { step(-1); }
  void toggle_right() { step(1); }
  /// Makes the selected bay current, with the trailer's rock and the menu to match.
  void update_camera();
  void lerp_camera();
  void update_boats();

  /// Shows a boat in the bay that its `storage_index` names. False when that bay does not exist,
  /// takes no boats or is occupied.
  bool park(std::shared_ptr<boat_profile> profile);
  /// Empties every bay.
  void flush();

  garage_spot& current_spot() const { return *garage_spots.at(current_garage_spot_index); }
  scene_object* get_camera_spawnpoint() const { return current_spot().camera_spawnpoint; }

  bool showroom = false;
  /// A boat's `storage_index` is its place in this list, so the order must never change.
  std::vector<garage_spot*> garage_spots;
  int current_garage_spot_index = 0;
  /// The player has stepped to another bay.
  event<> EVENT_bay_changed;

 private:
  void step(int bays);
  void roll_trailer();
};

}  // namespace kelvara
