#pragma once

#include "framework/prelude.h"

namespace kelvara {

struct achievement;

/// The parts of an achievement's tile that change with its progress.
struct tile_achievement {
  void load_metadata(const achievement& data) const;

  scene_object* root = nullptr;
  /// The ground of a completed goal.
  scene_object* bg_green = nullptr;
  /// The gauge and its count.
  scene_object* group_progress = nullptr;
  ui::image* guage = nullptr;
  ui::label* count = nullptr;
  scene_object* group_reward = nullptr;
  scene_object* check = nullptr;
  scene_object* button_claim = nullptr;
};

}  // namespace kelvara
