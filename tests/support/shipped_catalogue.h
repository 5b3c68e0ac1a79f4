#pragma once

#include <memory>
#include <stdexcept>
#include <string_view>

#include "boat_model/dealership.h"
#include "boat_model/part_data.h"
#include "boat_model/parts_catalogue.h"

namespace kelvara::testing {

/// The shipped parts and boats, current while this lives. Make it a member or a base of a fixture.
struct shipped_catalogue {
  parts_catalogue catalogue{load_part_bundles()};
  dealership dealer = dealership::load();

  const part& part_of(std::string_view bundle_name, std::string_view brand) const {
    const part* found = catalogue.get_part(bundle_name, brand);
    return found ? *found : throw std::out_of_range("no such part");
  }

  /// A boat of the test's own: the first model of a class, in build 0 (stock) to 3 (diablo).
  std::shared_ptr<boat_profile> new_boat(
      boat_classification drag_class = boat_classification::drag_pwc, int build = 0) const {
    for (const boat_grouping& group : dealer.dealership_list) {
      if (group.profiles.front()->classification == drag_class) {
        return group.profiles.at(build)->clone();
      }
    }
    throw std::out_of_range("no boat of that class");
  }
};

}  // namespace kelvara::testing
