#pragma once

#include <vector>

#include "framework/prelude.h"

namespace kelvara {

class boat_profile;
class guage;

/// Spends the boat's experience, or gems when that is short, on one of its six skills.
class level_window : public component {
 public:
  static constexpr int level_gems = 5;

  /// One skill's row.
  struct level_category {
    int boat_profile::*skill = nullptr;
    ui::label* level = nullptr;
    kelvara::guage* guage = nullptr;
    ui::button* button_level_up = nullptr;
  };

  void load_metadata();
  void zero_out();
  void level_up(int boat_profile::*skill);

  std::vector<level_category> rows;
  ui::label* level = nullptr;
  ui::label* exp_current = nullptr;
  ui::label* exp = nullptr;
  /// Shown while the next level would cost gems.
  ui::element* gem_notice = nullptr;
};

}  // namespace kelvara
