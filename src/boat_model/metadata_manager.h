#pragma once

#include <array>
#include <string>
#include <vector>

#include "boat_model/boat_classification.h"
#include "boat_model/custom_profile.h"
#include "engine/core/random.h"

namespace kelvara::engine {
class data_node;
}

namespace kelvara {

struct region_racers;

struct boat_name_profile {
  std::string name;
  font_name font = font_name::nautical;
};

/// The names, paints and parts that computer racers are made up from.
struct metadata_manager {
  static constexpr int npcs_per_region = 10;
  static constexpr int rivals_per_region = 4;

  std::vector<std::string> male_first_names;
  std::vector<std::string> last_names;
  std::vector<std::string> nick_names;
  std::vector<boat_name_profile> boat_name_profiles;
  /// Each is a list of engine bundles, which a racer gets in his own brand.
  std::vector<std::vector<std::string>> boat_engine_profile;
  std::array<std::vector<std::string>, drag_class_count> boat_hulls;
  /// The last entry of these two is a spare, drawn only when it is alone.
  std::vector<std::string> boat_brands;
  std::vector<paint_colors> boat_color_profile;

  /// Both need the parts catalogue, and throw an `engine::data_error` for faulty data.
  static metadata_manager load();
  static metadata_manager read(const engine::data_node& root);

  /// Makes up every region's racers. No first name, nickname or boat name comes twice before its
  /// list has run out.
  std::vector<region_racers> generate_AI_racer_metadata(int region_count,
                                                        engine::random_source& random) const;
};

}  // namespace kelvara
