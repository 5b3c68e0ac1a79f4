#pragma once

#include <map>

#include "engine/ui/fwd.h"
#include "framework/menu_state.h"
#include "framework/prelude.h"

namespace kelvara {

class menu_dealership;

/// The panels of the studio. It shows the one that a state asks for, and aims the camera to suit.
class menu_prep : public component {
 public:
  void load_metadata();
  void switch_menu(menu_state state);

  /// Lifts the engine out onto its stand.
  void toggle_engine();
  /// Each asks first.
  void toggle_storage();
  void toggle_sell_boat();

  /// Each state's panel, and the sheet in it that the boat must stay clear of.
  struct panel {
    scene_object* root = nullptr;
    engine::ui::element* sheet = nullptr;
  };
  std::map<menu_state, panel> panels;
  menu_dealership* dealership = nullptr;

  /// The summary of the owned boat.
  engine::ui::label* boat_description = nullptr;
  engine::ui::label* boat_engine = nullptr;
  engine::ui::label* boat_power = nullptr;
  engine::ui::label* boat_speed = nullptr;

 private:
  void load_boat_summary();
};

}  // namespace kelvara
