#pragma once

#include <stdexcept>

#include "boat_model/machine/zu_machine.h"
#include "framework/zu.h"
#include "saves/data_manager.h"
#include "support/running_game.h"

namespace kelvara::testing {

/// The running game, with its pools and its catalogue to hand.
class boatyard : public running_game {
 protected:
  static zu_machine& machine() { return *zu::core->machine; }

  static std::shared_ptr<boat_profile> stock_boat() {
    return DataManager::instance->dealership_list.front().profiles.front()->clone();
  }

  /// With no brand, the bundle's first part.
  static const part& catalogue_part(std::string_view bundle, std::string_view brand = {}) {
    const parts_catalogue& catalogue = parts_catalogue::current();
    const part* found =
        brand.empty() ? catalogue.get_part(bundle, 0) : catalogue.get_part(bundle, brand);
    if (found == nullptr) {
      throw std::invalid_argument(fmt::format("no {} by {}", bundle, brand));
    }
    return *found;
  }
};

}  // namespace kelvara::testing
