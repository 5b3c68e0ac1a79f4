#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "boat_model/boat_profile.h"

namespace kelvara::engine {
class data_node;
}

namespace kelvara {

/// The builds of one boat model: stock, modified, perfected and diablo. All share the model's id.
struct boat_grouping {
  std::vector<std::shared_ptr<boat_profile>> profiles;
};

/// The ready-made boats, resolved and priced. Hand out clones, never these themselves.
struct dealership {
  static constexpr int build_count = 4;

  std::vector<boat_grouping> dealership_list;
  std::shared_ptr<boat_profile> starting_boat;
  std::shared_ptr<boat_profile> tutorial_boat;

  /// Both need the parts catalogue, and throw an `engine::data_error` for faulty data.
  static dealership load();
  static dealership read(const engine::data_node& root);

  /// The stock build of the model with that id, or null.
  const boat_profile* find_model(std::string_view id) const;
};

}  // namespace kelvara
