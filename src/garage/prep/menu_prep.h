#pragma once

#include <map>

#include "engine/ui/fwd.h"
#include "framework/menu_state.h"
#include "framework/prelude.h"

namespace kelvara {

class config_panel;
class level_window;
class menu_dealership;
class menu_tuning;
class part_shop;
class tuning_dyno;

/// The panels of the studio. It shows the one that a state asks for, and aims the camera to suit.
class menu_prep : public component {
 public:
  void load_metadata();
  void switch_menu(menu_state state);

  /// Lifts the engine out onto its stand.
  void toggle_engine();
  /// Rebuilds the boat on the stand after a change of setup.
  static void update_boat();
  /// Each asks first.
  void toggle_storage();
  void toggle_sell_boat();

  /// Each state's panel, and the sheet in it that the boat must stay clear of.
  struct panel {
    scene_object* root = nullptr;
    engine::ui::element* sheet = nullptr;
    /// The sheet lies along the bottom of the screen, not at its left.
    bool sheet_below = false;
  };
  std::map<menu_state, panel> panels;
  menu_dealership* dealership = nullptr;
  kelvara::config_panel* config_panel = nullptr;
  kelvara::part_shop* part_shop = nullptr;
  kelvara::menu_tuning* menu_tuning = nullptr;
  kelvara::tuning_dyno* tuning_dyno = nullptr;
  kelvara::level_window* level_window = nullptr;

 private:
  void show_panel(menu_state state);
  void load_panel(menu_state state);
};

}  // namespace kelvara
