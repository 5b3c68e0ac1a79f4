#pragma once

#include <string_view>
#include <vector>

#include "boat_model/machine_part_type.h"
#include "framework/prelude.h"

namespace kelvara {

class prep;

/// Where a part is tried on: on the boat, inside the lifted engine, or in place of that engine.
enum class preview_mode { boat, engine, configuration };

/// One shelf of the parts shop, and how the studio shows it off.
struct shop_category {
  std::string_view id;
  std::string_view title;
  std::string_view icon;
  kelvara::preview_mode preview;
  /// What the camera circles.
  scene_object* (*target)(const prep& studio);
  std::string_view camera_profile;
  float zoom;
  float spark_scale;
  /// If there are any, the rest of the engine turns see-through.
  std::vector<machine_part_type> solid{};
};

/// Null for a category that the shop does not sell.
const shop_category* find_shop_category(std::string_view id);

}  // namespace kelvara
