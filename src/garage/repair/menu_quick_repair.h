#pragma once

#include <vector>

#include "framework/prelude.h"

namespace kelvara {

class boat;
class config_panel;
class repair_category;

/// The pit stop between rounds: all damage mended for blue chips, and a choice of setups.
class menu_quick_repair : public component {
 public:
  static constexpr int repair_chips = 2;

  void load_metadata(kelvara::boat& racing);
  void toggle_repair_all();
  /// Rebuilds the race boat after its profile has changed.
  void update_boat();

  std::vector<repair_category*> rows;
  kelvara::config_panel* config_panel = nullptr;
  ui::element* button_repair = nullptr;

 private:
  /// The tutorial lends a boat, which has no file and no setups to choose from.
  bool is_own_boat() const;
  void update_display();
  routine repair_all_routine();

  kelvara::boat* boat = nullptr;
};

}  // namespace kelvara
