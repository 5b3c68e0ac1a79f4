/*
 * Checks the order of the licence lists, which licence a new group starts on and how switching
 * picks another.
 */
#include "boat_model/license_group.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace kelvara {
namespace {

std::vector<int> types_of(const auto& list) {
  std::vector<int> types;
  for (const license& each : list) {
    types.push_back(static_cast<int>(each.license_type));
  }
  return types;
}

TEST(license_group, lists_its_licences_in_the_saved_order) {
  const license_group group;
  // Types 0 to 3 alternate with 4 to 7, so drag class c has its pair at positions 2c and 2c + 1.
  // The shipped data test indexes the list that way.
  EXPECT_EQ(types_of(group.license_list_drag), (std::vector{0, 4, 1, 5, 2, 6, 3, 7}));
  EXPECT_EQ(types_of(group.license_list_jetsprint), (std::vector{8, 10, 9, 11}));
  EXPECT_EQ(types_of(group.license_list_circuit),
            (std::vector{12, 14, 13, 15, 16, 18, 17, 19, 20}));
}

TEST(license_group, starts_on_the_unlimited_licence_and_switches_by_type) {
  license_group group{boat_classification::drag_sx};
  EXPECT_EQ(group.current_license().get_classification(), "SX UNLIMITED");
  EXPECT_TRUE(group.current_license().unlocked);
  EXPECT_EQ(std::ranges::count(group.license_list_drag, true, &license::unlocked), 1);

  group.switch_license(license_type::circuit_outshore_pro_classified);
  // No licence has type 99, so the previous choice stays. Switching does not unlock anything
  // either.
  group.switch_license(static_cast<license_type>(99));
  EXPECT_EQ(group.current_license().get_classification(), "OPR CLASSIFIED");
  EXPECT_FALSE(group.current_license().unlocked);
}

}  // namespace
}  // namespace kelvara
