#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "boat_model/boat_classification.h"

namespace kelvara {

class boat_profile;
struct boat_grouping;

/// The dealership groups its classes by the kind of racing they are built for.
enum class boat_family { drag, jetsprint, circle };
constexpr int family_count = 3;

/// Drag takes classes 0 to 3, jetsprint 4 and 5, circuit the rest.
boat_family family_of(boat_classification classification);
std::string_view family_name(boat_family family);

/// One button of the dealership's chooser: the boats of a class for sale, or a family's boats in
/// the warehouse.
struct dealership_category {
  std::string_view key;
  boat_family family;
  /// None for the warehouse.
  std::optional<boat_classification> drag_class;

  bool stored() const { return !drag_class.has_value(); }
};

/// Every class in class order, then the three warehouse keys.
std::span<const dealership_category> dealership_categories();
/// Null for a key that no button passes.
const dealership_category* find_dealership_category(std::string_view key);

/// Each entry holds the builds of one model; a stored boat is a model of just one build.
using dealership_offer = std::vector<std::shared_ptr<boat_profile>>;

/// What a category puts on the stand: the models of its class in catalogue order, or the stored
/// boats of its family in warehouse order.
std::vector<dealership_offer> offers_in(
    const dealership_category& category, const std::vector<boat_grouping>& catalogue,
    const std::vector<std::shared_ptr<boat_profile>>& warehouse);

}  // namespace kelvara
