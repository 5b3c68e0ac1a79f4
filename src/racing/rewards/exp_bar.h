#pragma once

#include <array>

#include "framework/prelude.h"
#include "racing/rewards/experience.h"

namespace kelvara {

/// Shows the player's name, level and way to the next. `exp_meter` drives it.
class exp_bar : public component {
 public:
  /// Shows where the meter stands, with no burst.
  void flush();
  void update_labels(int level);
  void update_bar(int exp, int cap);
  void update_exp_total(int exp);
  /// The burst of a level-up.
  void explode();

  ui::label* level_current = nullptr;
  ui::label* title = nullptr;
  ui::label* exp_total = nullptr;
  ui::label* ratio = nullptr;
  ui::image* bar = nullptr;
  scene_object* bar_explode = nullptr;
  scene_object* level_up = nullptr;
  /// One star, two stars and so on.
  std::array<scene_object*, prestige::most_stars> stars{};
};

}  // namespace kelvara
