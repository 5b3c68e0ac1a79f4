/*
 * Checks which boats a dealership key leads to. The first test builds a small catalogue of grouped
 * builds and a flat warehouse by hand, looks each key up and compares the ids of what it offers.
 * The second walks the category table itself and holds it against the classification enum. Both
 * lists are passed in as arguments, so no game has to be running.
 */
#include "garage/prep/dealership_categories.h"

#include <gmock/gmock.h>

#include "boat_model/dealership.h"

namespace kelvara {
namespace {

using enum boat_classification;

std::shared_ptr<boat_profile> boat_of(boat_classification drag_class, std::string id) {
  auto boat = std::make_shared<boat_profile>();
  boat->classification = drag_class;
  boat->id = std::move(id);
  return boat;
}

// The id of the first build of each offer, in the order shown.
std::vector<std::string> ids_in(std::string_view key, const std::vector<boat_grouping>& catalogue,
                                const std::vector<std::shared_ptr<boat_profile>>& warehouse) {
  const dealership_category* category = find_dealership_category(key);
  EXPECT_NE(category, nullptr) << key;
  std::vector<std::string> ids;
  // EXPECT_NE records a failure but carries on, so this check is what keeps an unknown key from
  // being dereferenced. Such a key yields an empty list.
  if (category != nullptr) {
    for (const dealership_offer& offer : offers_in(*category, catalogue, warehouse)) {
      ids.push_back(offer.front()->id);
    }
  }
  return ids;
}

TEST(dealership_categories, each_key_offers_its_class_or_its_familys_stored_boats_in_order) {
  // Two drag_pwc models stand on either side of another class, so "river_racer" must skip
  // "sprinter" and still keep their order. "runabout_modified" is absent from the expected ids
  // because ids_in reads just the front build of an offer.
  const std::vector<boat_grouping> catalogue{
      {{boat_of(drag_pwc, "runabout"), boat_of(drag_pwc, "runabout_modified")}},
      {{boat_of(jetsprint_grpA, "sprinter")}},
      {{boat_of(drag_pwc, "tunnel")}},
      {{boat_of(circuit_unlimited_hydro, "turbine")}},
  };
  // The warehouse holds a drag_pwc boat and a jetsprint_super boat on purpose: "hydro" must turn
  // up under "stored_drag" but not "river_racer", and "super" must stay empty although "jet" is of
  // that class.
  const std::vector warehouse{boat_of(drag_sx, "capsule"), boat_of(jetsprint_super, "jet"),
                              boat_of(circuit_inshore_modified, "cat"), boat_of(drag_pwc, "hydro"),
                              boat_of(circuit_outshore_pro, "vee")};

  const std::vector<std::pair<std::string_view, std::vector<std::string>>> cases{
      {"river_racer", {"runabout", "tunnel"}},
      {"modifier_eliminator", {}},
      {"groupA", {"sprinter"}},
      {"super", {}},
      {"unlimited_hydro", {"turbine"}},
      {"stored_drag", {"capsule", "hydro"}},
      {"stored_jetsprint", {"jet"}},
      {"stored_circle", {"cat", "vee"}},
  };
  for (const auto& [key, expected] : cases) {
    EXPECT_EQ(ids_in(key, catalogue, warehouse), expected) << key;
  }
  // A model keeps all of its builds; a stored boat is an offer of one.
  EXPECT_EQ(offers_in(*find_dealership_category("river_racer"), catalogue, warehouse)[0].size(), 2);
}

TEST(dealership_categories, every_class_has_one_key_in_its_family_and_unknown_keys_have_none) {
  std::vector<boat_classification> listed;
  for (const dealership_category& category : dealership_categories()) {
    if (!category.stored()) {
      EXPECT_EQ(family_of(*category.drag_class), category.family) << category.key;
      listed.push_back(*category.drag_class);
    }
  }
  EXPECT_EQ(listed.size(), 11);
  // Entry i must hold the enumerator whose value is i, so the table and the enum have to keep the
  // same order. Together with the size check this means that values 0 to 10 are listed once each.
  for (std::size_t i = 0; i < listed.size(); ++i) {
    EXPECT_EQ(listed[i], static_cast<boat_classification>(i));
  }
  EXPECT_EQ(family_of(drag_sx), boat_family::drag);
  EXPECT_EQ(family_of(jetsprint_super), boat_family::jetsprint);
  EXPECT_EQ(family_of(circuit_inshore_modified), boat_family::circle);
  EXPECT_EQ(find_dealership_category("premium_drag"), nullptr);
  EXPECT_EQ(find_dealership_category(""), nullptr);
}

}  // namespace
}  // namespace kelvara
