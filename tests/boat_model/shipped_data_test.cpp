// What the rest of the game takes for granted about the shipped parts and boats.

#include <map>
#include <set>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/core/assets.h"
#include "support/shipped_catalogue.h"

namespace kelvara {
namespace {

using names = std::vector<std::string>;

// The order matters, because the comparisons below are made position by position.
const names all_brands{"oem", "diehard", "viper", "excelsior", "cyber", "angel", "devil"};

class shipped_data : public ::testing::Test, protected testing::shipped_catalogue {
 protected:
  // Takes a pointer to member, so one function can collect ids or titles. Values come in the
  // bundle's part order, and an unknown bundle name makes at() throw, which fails the test.
  names field_of(std::string_view bundle_name, std::string part::*field) const {
    names values;
    for (const part& entry : catalogue.bundle_dictionary().at(std::string{bundle_name}).parts) {
      values.push_back(entry.*field);
    }
    return values;
  }
};

TEST_F(shipped_data, has_every_brand_that_the_game_asks_for) {
  // Maps a bundle name to its exact ids in order, so an extra, dropped or moved brand fails. The
  // loops below add the bundles whose names follow a pattern.
  std::map<std::string, names> expected{
      {"engine_configuration", {"oem", "viper", "excelsior", "angel"}},
      {"engine_fuel", {"viper", "excelsior", "devil"}},
      {"engine_nos", {"oem", "viper", "excelsior", "angel"}},
      {"engine_part_lobe", {"oem", "vtec"}},
      {"transmission", {"oem", "viper", "excelsior"}},
      {"wing", {"global", "oem", "diehard", "viper", "excelsior", "cyber", "angel", "devil"}},
      {"weight_hull", all_brands},
      {"custom_horn", all_brands},
      {"custom_odometer", all_brands},
  };
  for (const char* stem :
       {"block", "crank", "cylinder_head", "flywheel", "piston", "rod", "spark_plug", "valve",
        "exhaust_horizontal", "exhaust_vertical", "intake_turbo_single", "intake_turbo_twin",
        "intake_supercharger", "intake_turbo_supercharger"}) {
    expected[fmt::format("engine_part_{}", stem)] = all_brands;
  }
  for (const char* stem : {"boost_controller", "fuel", "nos", "timing"}) {
    expected[fmt::format("tuning_{}_kit", stem)] = {"viper", "excelsior", "cyber"};
  }
  for (const auto& [name, brands] : expected) {
    EXPECT_EQ(field_of(name, &part::id), brands) << name;
  }
}

TEST_F(shipped_data, keeps_the_titles_that_choose_models) {
  // Positions line up with the ids checked above: the fourth configuration, angel, is the V8 BIG
  // BLOCK, and the first nos entry, oem, is NO NITROUS.
  EXPECT_EQ(field_of("engine_configuration", &part::title),
            (names{"V6 SMALL BLOCK", "V8 SMALL BLOCK", "V6 BIG BLOCK", "V8 BIG BLOCK"}));
  EXPECT_EQ(field_of("engine_fuel", &part::title),
            (names{"LEADED GASOLINE", "RACING METHANOL", "NITRO"}));
  EXPECT_EQ(field_of("engine_nos", &part::title),
            (names{"NO NITROUS", "SMALL TANK", "LARGE TANK", "PREMIUM TANK"}));
  EXPECT_EQ(field_of("transmission", &part::title),
            (names{"D-DRIVE", "2-SPEED DOGBOX", "3-SPEED DOGBOX"}));
}

TEST_F(shipped_data, stocks_every_shop_row) {
  for (const char* row :
       {"fuel",     "transmission", "piston",        "wing",     "nos",       "crank",
        "exhaust",  "rod",          "weight",        "valve",    "hull",      "propulsion",
        "flywheel", "tuning",       "cylinder_head", "odometer", "horn",      "configuration",
        "intake",   "lobe",         "propeller",     "block",    "spark_plug"}) {
    EXPECT_FALSE(catalogue.get_category(row).empty()) << row;
  }
  EXPECT_EQ(catalogue.get_category("hull").size(), 15u);
  // Compared by address: the category must hand out the catalogue's own part, not a copy.
  EXPECT_EQ(catalogue.get_category("propeller").front(), &part_of("propeller_2_blade", "oem"));

  // The first kit of each kind is offered without a look at its lock.
  for (const char* kit :
       {"boost_controller", "fuel", "launch", "nos", "prop", "timing", "transmission"}) {
    const part* offer = catalogue.get_part(fmt::format("tuning_{}_kit", kit), 0);
    // Stops the test here, since the next check reads through the pointer.
    ASSERT_NE(offer, nullptr) << kit;
    EXPECT_EQ(offer->payout.required_part.id, "") << kit;
  }
}

// Visits every ordered pair of bundles, so removal has to hold in both directions. Two bundles
// exclude each other only when their names differ, their category is the same and that category is
// one of the four. A bundle must therefore not remove itself, and bundles that share some other
// category must be able to sit side by side.
TEST_F(shipped_data, alternatives_remove_each_other_and_nothing_else) {
  const std::set<std::string> one_at_a_time{"exhaust", "intake", "propeller", "propulsion"};
  for (const auto& [name, bundle] : catalogue.bundle_dictionary()) {
    for (const auto& [other_name, other] : catalogue.bundle_dictionary()) {
      const bool rivals = name != other_name && bundle.category_id == other.category_id &&
                          one_at_a_time.contains(bundle.category_id);
      EXPECT_EQ(bundle.removes(other_name), rivals) << name << " and " << other_name;
    }
  }
}

TEST_F(shipped_data, every_part_is_described_and_its_models_exist) {
  for (const auto& [name, bundle] : catalogue.bundle_dictionary()) {
    for (const part& entry : bundle.parts) {
      SCOPED_TRACE(name + " " + entry.id);
      EXPECT_NE(entry.description, "");
      const bool is_hull = bundle.category_id == "hull";
      // Holds both ways: a hull must have max_speed and any other part must not.
      EXPECT_EQ(entry.get_stat("max_speed") != nullptr, is_hull);
      if (is_hull) {
        // Stops before the index below if the count is wrong.
        ASSERT_EQ(entry.stat_list.size(), 4u);
        EXPECT_EQ(entry.stat_list[1].id, "max_speed");
        EXPECT_GT(entry.payout.cash, 0);
      }
      // A part's models are asked for per engine layout, so its files must exist for both.
      for (const engine_type layout : {engine_type::v6, engine_type::v8}) {
        for (const machine_part_data* model : entry.get_bundle(layout)) {
          EXPECT_TRUE(engine::assets::exists("models/" + model->machine_part_id + ".glb"))
              << model->machine_part_id;
        }
      }
    }
  }
}

// Checks what a finished boat must have. The boat is taken by value because
// switch_engine_profile() changes it. The checks before the setup loop see the setup that was
// current on arrival.
void expect_complete(boat_profile boat) {
  using enum machine_part_type;
  for (const machine_part_type slot : {hull, cabin, seat, propeller}) {
    EXPECT_NE(boat.get_machine_part(slot), nullptr) << to_string(slot);
  }
  EXPECT_NE(boat.get_part_by_category("propulsion"), nullptr);
  EXPECT_TRUE(boat.custom_profile.paint_hull.override_colors);
  EXPECT_TRUE(boat.custom_profile.decal_unlocked);
  EXPECT_EQ(boat.engine_profile().nos_shot_count, boat.engine_profile().nos_shot_total);
  for (const part_id& owned : boat.purchase_ids) {
    EXPECT_THAT(owned.id, ::testing::Not(::testing::HasSubstr("engine")));
  }
  // Each setup needs full health and a complete engine, not just the one in use.
  for (int setup = 0; setup < setup_count; ++setup) {
    boat.switch_engine_profile(setup);
    EXPECT_EQ(boat.engine_profile().health, 1);
    for (const char* category : {"configuration", "fuel", "exhaust", "block", "piston"}) {
      EXPECT_NE(boat.get_part_by_category(category), nullptr) << category << " in " << setup;
    }
  }
}

TEST_F(shipped_data, every_dealer_boat_is_complete_and_each_build_beats_the_last) {
  std::map<boat_classification, int> models_by_class;
  std::set<std::string> boat_names;
  for (const boat_grouping& group : dealer.dealership_list) {
    const boat_profile& stock = *group.profiles.front();
    ++models_by_class[stock.classification];
    EXPECT_EQ(dealer.find_model(stock.id), &stock);
    // The list keeps two licences per class with the classified one second: class 2 takes position
    // 5, which holds type 6.
    const license classified =
        stock.license_group.license_list_drag.at(static_cast<int>(stock.classification) * 2 + 1);

    for (int build = 0; build < dealership::build_count; ++build) {
      const boat_profile& boat = *group.profiles.at(build);
      SCOPED_TRACE(fmt::format("{} build {}", boat.id, build));
      expect_complete(boat);
      // The set spans all groups and builds, so no two dealer boats can share a name.
      EXPECT_TRUE(boat_names.insert(boat.custom_profile.name).second);
      EXPECT_GT(boat.payout.gold, 0);
      // The first three builds must pass under the classified licence; later ones are not held to
      // it.
      if (build < 3) {
        EXPECT_EQ(boat.check_validity(classified), "");
      }
      // The first build has no predecessor. After it, both power and price have to rise strictly,
      // so equal figures fail.
      if (build > 0) {
        EXPECT_GT(boat.dyno_profile.hp_max, group.profiles[build - 1]->dyno_profile.hp_max);
        EXPECT_GT(boat.payout.cash, group.profiles[build - 1]->payout.cash);
      }
    }
  }
  using enum boat_classification;
  // 5 + 4 + 4 + 2 = 15 groups, each counted once by the class of its first build.
  EXPECT_EQ(models_by_class, (std::map<boat_classification, int>{
                                 {drag_pwc, 5}, {drag_elm, 4}, {drag_pro, 4}, {drag_sx, 2}}));
}

TEST_F(shipped_data, a_new_player_can_afford_a_boat_and_a_blower) {
  constexpr int starting_cash = 25000;
  // The price comes from the dealer's entry for the starting boat's id. That boat and the blower
  // have to fit the starting cash together, not one by one.
  const boat_profile& starter = *dealer.find_model(dealer.starting_boat->id);
  EXPECT_EQ(starter.payout.level_requirement, 0);
  EXPECT_LE(starter.payout.cash + part_of("engine_part_intake_supercharger", "oem").payout.cash,
            starting_cash);

  expect_complete(*dealer.tutorial_boat);
  // With a total of 0, the shot check inside expect_complete() asks for a count of 0 as well.
  EXPECT_EQ(dealer.tutorial_boat->engine_profile().nos_shot_total, 0);
  EXPECT_EQ(dealer.tutorial_boat->get_part("transmission")->id, "oem");
}

// Feeds small broken part files to the reader, one fault at a time, and expects an error that
// names both the file and the offending key. It needs no catalogue, just the shipped tables that
// the reader takes.
TEST(part_data, names_the_file_and_key_of_a_fault) {
  const auto tables = engine::assets::load_json("data/part_tables.json");
  // Each row pairs a bundle body with text that the message must contain. In the second row power
  // is given for both the bundle and its part, and the key must point at the part.
  const std::pair<const char*, const char*> faults[]{
      {R"("stats": {"luck": 1}, "parts": {"oem": {"title": "T"}})", "/x/stats/luck"},
      {R"("stats": {"power": 1}, "parts": {"oem": {"title": "T", "power": 2}})", "/oem/power"},
      {R"("models": {"sail": "m"}, "parts": {"oem": {"title": "T"}})", "/x/models/sail"},
      {R"("parts": {"oem": {"title": "T", "requires": "angel"}})", "/oem/requires"},
      {R"("parts": {"oem": {"title": "T", "price": {"cash": 5, "gold": 0}}})", "/oem/price"},
      {R"("parts": {"oem": {"title": "T", "finish": {"color": "brass"}}})", "/oem/finish/color"},
      {R"("parts": {"oem": {"title": "T", "finish": {"color": "#ffffff", "metallic": 2}}})",
       "/oem/finish/metallic"},
      {R"("parts": {})", "/x has no parts"},
  };
  for (const auto& [body, key] : faults) {
    // Doubled braces are fmt's escape for single ones, and the lone pair receives the body. The
    // result is one bundle called x.
    const auto file = engine::data_node::parse(
        fmt::format(R"({{"x": {{"category": "c", "pricing": "small", {}}}}})", body), "bad.json");
    // Wrapped in a lambda because ThrowsMessage makes the call itself. An exception of an
    // unrelated type fails, as does none at all.
    EXPECT_THAT([&] { read_part_bundles({file}, tables); },
                ::testing::ThrowsMessage<engine::data_error>(
                    ::testing::AllOf(::testing::HasSubstr("bad.json"), ::testing::HasSubstr(key))));
  }
}

}  // namespace
}  // namespace kelvara
