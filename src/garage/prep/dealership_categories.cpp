/*
 * Maps the key of a chooser button to a category, and a category to the boats it offers. A single
 * table holds the keys, and an entry without a class stands for the stored boats of its family.
 * Stored boats are matched by the family derived from their class, while models for sale must
 * match the class itself.
 */
#include "garage/prep/dealership_categories.h"

#include <algorithm>
#include <array>

#include "boat_model/dealership.h"

namespace kelvara {
namespace {

using enum boat_classification;

constexpr std::array<dealership_category, 14> categories{{
    {"river_racer", boat_family::drag, drag_pwc},
    {"modifier_eliminator", boat_family::drag, drag_elm},
    {"pro_modified", boat_family::drag, drag_pro},
    {"sorvex_hydro", boat_family::drag, drag_sx},
    {"groupA", boat_family::jetsprint, jetsprint_grpA},
    {"super", boat_family::jetsprint, jetsprint_super},
    {"inshore_modified", boat_family::circle, circuit_inshore_modified},
    {"inshore_pro", boat_family::circle, circuit_inshore_pro},
    {"outshore_modified", boat_family::circle, circuit_outshore_modified},
    {"outshore_pro", boat_family::circle, circuit_outshore_pro},
    {"unlimited_hydro", boat_family::circle, circuit_unlimited_hydro},
    {"stored_drag", boat_family::drag, std::nullopt},
    {"stored_jetsprint", boat_family::jetsprint, std::nullopt},
    {"stored_circle", boat_family::circle, std::nullopt},
}};

}  // namespace

// Relies on the order of the enumerators: drag classes first, then jetsprint, then circuit. A
// class inserted elsewhere would land in the wrong family.
boat_family family_of(boat_classification classification) {
  if (classification <= drag_sx) {
    return boat_family::drag;
  }
  return classification <= jetsprint_super ? boat_family::jetsprint : boat_family::circle;
}

// The names are indexed by the enum's value, so they must keep its order.
std::string_view family_name(boat_family family) {
  constexpr std::array<std::string_view, family_count> names{"DRAG", "JETSPRINT", "CIRCUIT"};
  return names.at(static_cast<std::size_t>(family));
}

std::span<const dealership_category> dealership_categories() {
  return categories;
}

// The pointer leads into the constant table, so it stays valid and must not be freed.
const dealership_category* find_dealership_category(std::string_view key) {
  const auto* found = std::ranges::find(categories, key, &dealership_category::key);
  return found == categories.end() ? nullptr : found;
}

std::vector<dealership_offer> offers_in(
    const dealership_category& category, const std::vector<boat_grouping>& catalogue,
    const std::vector<std::shared_ptr<boat_profile>>& warehouse) {
  std::vector<dealership_offer> offers;
  if (category.stored()) {
    for (const auto& boat : warehouse) {
      if (family_of(boat->classification) == category.family) {
        offers.push_back({boat});
      }
    }
    return offers;
  }
  for (const boat_grouping& model : catalogue) {
    // The first build's class stands for the whole model, and a model without builds is passed
    // over.
    if (!model.profiles.empty() && model.profiles.front()->classification == category.drag_class) {
      offers.push_back(model.profiles);
    }
  }
  return offers;
}

}  // namespace kelvara
