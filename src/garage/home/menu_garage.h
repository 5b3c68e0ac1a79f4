#pragma once

#include <vector>

#include "engine/ui/fwd.h"
#include "framework/prelude.h"

namespace kelvara {

class license_viewer;

/// The garage's own menu. What it offers depends on what stands in the selected bay.
class menu_garage : public component {
 public:
  void load_metadata();

  void toggle_jukebox();
  /// Opens the studio: the dealership for an empty bay, else the boat's own screens.
  void toggle_boat();
  /// Checks the fuel, the tutorial and the licence, in that order, on the way to a race.
  void toggle_race();
  /// Leave for the world map, and for the boat show.
  void transition();
  void toggle_showroom();

  engine::ui::label* bay_title = nullptr;
  scene_object* button_jukebox = nullptr;
  scene_object* button_tv = nullptr;
  scene_object* button_dealership = nullptr;
  /// All that is shown only for a bay with a boat.
  std::vector<scene_object*> boat_controls;
  scene_object* button_repair_exclamation = nullptr;
  kelvara::license_viewer* license_viewer = nullptr;

 private:
  void load_boat();
  void EVENT_fuel_toggle();
  void EVENT_tutorial_no_toggle();
};

}  // namespace kelvara
