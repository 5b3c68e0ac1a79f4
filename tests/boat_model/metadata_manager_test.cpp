/*
 * Generates computer racers from the loaded name, brand and hull lists and checks their names and
 * boats. Each test has its own copy of the lists, so it can replace entries, as long as it does so
 * before calling generate(). Boats are then inspected through the racer, after load_boat_profile()
 * or from a clone.
 */
#include "boat_model/metadata_manager.h"

#include <set>

#include <gmock/gmock.h>

#include "racing/racer.h"
#include "support/shipped_catalogue.h"

namespace kelvara {
namespace {

class computer_racers : public ::testing::Test, protected testing::shipped_catalogue {
 protected:
  std::vector<racer> generate(int region_count) {
    std::vector<racer> all;
    // Each region adds its ordinary racers first and its rivals last, and the tests below rely on
    // that order when they index the flat list.
    for (const region_racers& region : lists.generate_AI_racer_metadata(region_count, random)) {
      all.insert(all.end(), region.npc_racers.begin(), region.npc_racers.end());
      all.insert(all.end(), region.rival_racers.begin(), region.rival_racers.end());
    }
    return all;
  }

  metadata_manager lists = metadata_manager::load();
  // The fixed seed starts afresh with each test, which keeps the draws repeatable.
  engine::random_source random{7};
};

TEST_F(computer_racers, four_regions_repeat_no_name) {
  const auto racers = generate(4);
  // Four regions of 14 racers each.
  ASSERT_EQ(racers.size(), 56u);
  std::set<std::string> first_names;
  std::set<std::string> boat_names;
  for (const racer& each : racers) {
    const std::string& name = each.avatar_profile.name;
    // insert() reports false for a name already seen. Only the text before the first space counts,
    // so last names may repeat.
    EXPECT_TRUE(first_names.insert(name.substr(0, name.find(' '))).second) << name;
    EXPECT_TRUE(boat_names.insert(each.boat_profile_pwc->custom_profile.name).second);
  }
  EXPECT_GE(lists.nick_names.size(), 16u);
}

TEST_F(computer_racers, every_boat_resolves_whole_with_its_class_engine) {
  // Indexed by drag class, so the order must follow boat_classification.
  const char* engines[]{"oem", "viper", "excelsior", "angel"};
  for (racer& each : generate(4)) {
    for (int drag_class = 0; drag_class < drag_class_count; ++drag_class) {
      each.load_boat_profile(static_cast<boat_classification>(drag_class));
      const boat_profile& boat = *each.boat_profile;
      EXPECT_EQ(boat.get_part("engine_configuration")->id, engines[drag_class]);
      EXPECT_THAT(lists.boat_hulls[drag_class],
                  ::testing::Contains(boat.get_part_by_category("hull")->metadata->name));
      EXPECT_NE(boat.get_machine_part(machine_part_type::seat), nullptr);
      EXPECT_NE(boat.get_part_by_category("exhaust"), nullptr);
      EXPECT_THAT(boat.custom_profile.paint_hull.decal_A.index,
                  ::testing::AllOf(::testing::Ne(7), ::testing::Lt(14)));
    }
  }
}

TEST_F(computer_racers, brand_parts_replace_the_defaults_and_the_last_brand_is_spare) {
  // With two brands and the last held back, viper is the one left to draw, which makes the parts
  // below predictable.
  lists.boat_brands = {"viper", "devil"};
  lists.boat_engine_profile = {{"engine_part_exhaust_vertical", "engine_part_block"}};
  for (const racer& each : generate(1)) {
    const auto boat = each.clone().boat_profile_sx;
    EXPECT_EQ(boat->get_part("wing")->id, "viper");
    EXPECT_EQ(boat->get_part("engine_part_block")->id, "viper");
    EXPECT_FALSE(boat->equipped("engine_part_exhaust_horizontal"));
  }
}

TEST_F(computer_racers, an_exhausted_list_starts_over) {
  lists.male_first_names = {"Al"};
  lists.nick_names = {"Ace"};
  lists.last_names = {"Ray"};
  const auto racers = generate(1);
  // One name per list cannot serve 14 racers without starting over. Racer 13, the last of the
  // region, carries a nickname and racer 9 does not.
  EXPECT_EQ(racers[9].avatar_profile.name, "Al Ray");
  EXPECT_EQ(racers[13].avatar_profile.name, "Al \"Ace\" Ray");
}

}  // namespace
}  // namespace kelvara
