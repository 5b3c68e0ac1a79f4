#pragma once

#include <vector>

#include "framework/menu_state.h"
#include "framework/prelude.h"

namespace kelvara {

class tuning_charts;
struct tuning_profile;

/// The seven tuning screens. They edit the current tuning setup in place, and save the boat however
/// they are left.
class menu_tuning : public component {
 public:
  static bool handles(menu_state state);
  /// Whether the boat has what a screen needs. If not, the player is told, or offered the kit.
  static bool check_kit(menu_state state);

  void load_metadata(menu_state state);
  /// Makes a slider show and edit one number of the setup.
  void bind(ui::slider& slider, float tuning_profile::*setting);

  kelvara::tuning_charts* tuning_charts = nullptr;
  /// Only an inboard has a shaft to angle.
  ui::element* shaft_row = nullptr;

  void on_disable() override;

 private:
  struct binding {
    ui::slider* slider;
    float tuning_profile::*setting;
  };

  void load_prop();

  std::vector<binding> bindings_;
  bool editing_ = false;
};

}  // namespace kelvara
