/*
 * Plays through the garage, the dealership and the warehouse by tapping controls, then compares
 * the money, the bays and the saved boats with what should have happened. Many tests buy the
 * starter boat, act on it and restart the game, so that the result is read back from the save and
 * not from memory. Others change the save or the boat lists directly to reach a state that would
 * take long to play to. A separate test at the end checks the order of the television schedule
 * without a game.
 */
#include "garage/home/garage.h"

#include <filesystem>

#include <gmock/gmock.h>

#include "engine/core/save_folder.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "framework/camera/zu_camera.h"
#include "framework/game_manager.h"
#include "framework/zu.h"
#include "garage/current_boat.h"
#include "garage/home/license_viewer.h"
#include "garage/prep/boat_trade.h"
#include "garage/prep/prep.h"
#include "garage/tv/tv_schedule.h"
#include "saves/data_manager.h"
#include "saves/records/boat_record.h"
#include "saves/zu_save.h"
#include "scenes/garage/garage.h"
#include "simulation/boat/boat.h"
#include "support/running_game.h"

namespace kelvara {
namespace {

struct garage_test : testing::running_game {
  garage_test() {
    player.tap("play");
    player.tap("ok");
  }

  static zu_save& save() { return *zu::core->save; }
  static garage& home() { return *GameManager::instance->garage; }
  static engine::save_folder& folder() { return engine::the<engine::save_folder>(); }

  void tap(std::initializer_list<const char*> controls) {
    for (const char* control : controls) {
      player.tap(control);
    }
  }

  // Ends in the garage with the sell button in reach, so the bought boat is the current one for
  // whatever the test does next.
  void buy_starter() {
    tap({"dealership", "river_racer", "buy_cash", "to_garage"});
    player.reach("sell");
  }

  // Restarts and goes back to the garage; here "play" is enough, with no "ok" to tap as on the
  // first start. Values needed on the far side are copied beforehand, because the profile is
  // loaded anew.
  void come_back() {
    restart();
    player.tap("play");
    player.reach("next_bay");
  }
};

TEST_F(garage_test, a_boat_is_bought_stored_retrieved_and_sold_across_restarts) {
  const int price = DataManager::instance->dealership_list[0].profiles[0]->payout.cash;
  buy_starter();
  // The encoded record stands for the whole saved boat, so a field that is lost or altered by the
  // restart shows up without being named here.
  const bytes bought = encode_boat(current_profile());
  come_back();
  EXPECT_EQ(save().cash, 25000 - price);
  EXPECT_EQ(encode_boat(current_profile()), bought);
  EXPECT_EQ(current_profile().level_fuel, 100);

  tap({"boat", "store_boat", "YES"});
  EXPECT_EQ(home().current_spot().boat->hull, nullptr);
  come_back();
  // Storing the boat has freed bay 0. Moving on one bay before retrieving puts it in bay 1, which
  // is why spot 0 must be empty after the restart and spot 1 is the one emptied by the sale.
  tap({"next_bay", "dealership", "stored_drag", "retrieve"});
  EXPECT_TRUE(DataManager::instance->stored_boat_list.empty());
  come_back();
  EXPECT_FALSE(home().garage_spots[0]->has_boat());

  player.tap("next_bay");
  // The worth has to be read while the boat is still there. The cast drops the fraction, since the
  // cash it is added to below is a whole number.
  const auto worth = static_cast<int>(current_profile().calculate_sale_price());
  tap({"sell", "YES"});
  come_back();
  EXPECT_FALSE(home().garage_spots[1]->has_boat());
  EXPECT_EQ(std::tie(save().cash, save().sale_count), std::tuple(25000 - price + worth, 1));
}

TEST_F(garage_test, a_bought_boat_keeps_the_dealers_dial_in_and_nitrous) {
  // Copies the nitrous counts and the three dial-in times of each engine setup by value, so the
  // dealer's figures can still be compared after a restart.
  const auto own_setups = [](boat_profile& boat) {
    std::vector<std::tuple<int, int, float, float, float>> setups;
    for (const engine_profile* setup : boat.engine_profiles()) {
      setups.emplace_back(
          setup->nos_shot_count, setup->nos_shot_total, setup->tuning_profile_A.dial_in_time,
          setup->tuning_profile_B.dial_in_time, setup->tuning_profile_C.dial_in_time);
    }
    return setups;
  };
  // The first build that the dealer sells with nitrous in the tank.
  boat_profile* offer = nullptr;
  for (auto& group : DataManager::instance->dealership_list) {
    for (auto& profile : group.profiles) {
      if (offer == nullptr && profile->engine_profile().nos_shot_count > 0) {
        offer = profile.get();
      }
    }
  }
  ASSERT_NE(offer, nullptr);
  const auto dealers = own_setups(*offer);
  // Element 2 is the dial-in time of tuning profile A. It must be above zero, or a purchase that
  // reset the times to zero could pass the comparison below.
  ASSERT_GT(std::get<2>(dealers[0]), 0);

  // Exactly the price, so the purchase does not depend on how dear the build found above is.
  save().cash = offer->payout.cash;
  player.tap("dealership");
  ASSERT_TRUE(buy_boat(*offer, payout_type::cash));
  EXPECT_EQ(own_setups(current_profile()), dealers);
  come_back();
  EXPECT_EQ(own_setups(current_profile()), dealers);
}

TEST_F(garage_test, the_sale_question_warns_only_when_the_last_boat_leaves_no_way_to_another) {
  buy_starter();
  struct sale_case {
    const char* what;
    int cash;
    int gold;
    bool second_boat;
    bool warned;
  };
  // Both are copied before the loop, because each round overwrites the balances in the save.
  const int cash_left = save().cash;
  const int gold_left = save().gold;
  // In this order: the second boat, once stored, stays in the warehouse.
  const sale_case cases[] = {
      {"the money left buys nothing", cash_left, gold_left, false, true},
      {"the sale with the cash buys a boat", 1'000'000, 0, false, false},
      {"the gems buy a boat", 0, 1'000'000, false, false},
      {"another boat is kept in the warehouse", 0, 0, true, false},
  };
  for (const sale_case& each : cases) {
    SCOPED_TRACE(each.what);
    // The boat must be stored and its successor bought before this row's empty balances are set.
    // The row before leaves 0 cash and 1'000'000 gold, so the cash button pays for this starter
    // with gems.
    if (each.second_boat) {
      tap({"boat", "store_boat", "YES"});
      buy_starter();
    }
    save().cash = each.cash;
    save().gold = each.gold;
    const std::string question = sale_question();
    EXPECT_THAT(question, ::testing::StartsWith("Sell boat for $"));
    // The warning is recognised by one phrase within the question, so finding it has to agree with
    // the row's flag in both directions.
    EXPECT_EQ(question.find("your only boat") != std::string::npos, each.warned) << question;
  }
}

TEST_F(garage_test, a_boat_saved_on_a_locked_licence_is_given_its_class_licence_again) {
  buy_starter();
  license_group& group = current_profile().license_group;
  // The last drag licence is still locked. Saving the boat by hand writes that choice to disk, so
  // the next start has to load a boat whose licence may not be used.
  group.switch_license(group.license_list_drag.back().license_type);
  ASSERT_FALSE(group.current_license().unlocked);
  ASSERT_TRUE(DataManager::instance->save_boat(current_profile()));

  come_back();
  // The second restart checks that the licence given back also holds when the boat is loaded once
  // more.
  come_back();
  const license& current = current_profile().license_group.current_license();
  EXPECT_TRUE(current.unlocked);
  EXPECT_EQ(current.license_type, license_type::drag_PWC_unlimited);
}

TEST_F(garage_test, short_of_cash_the_cash_button_takes_gems_and_short_of_both_nothing) {
  const int gems = DataManager::instance->dealership_list[0].profiles[0]->payout.gold;
  save().cash = 400;
  // One gem below the price, with too little cash as well, so neither currency will do. If the
  // price is 50, the player has 49 and is refused; the increment below makes it 50, and the
  // purchase leaves 0 gems and the 400 cash untouched.
  save().gold = gems - 1;
  tap({"dealership", "river_racer", "buy_cash"});
  player.until("Insufficient funds");
  EXPECT_TRUE(current_profile().is_empty);

  ++save().gold;
  tap({"ok", "buy_cash"});
  EXPECT_FALSE(current_profile().is_empty);
  EXPECT_EQ(std::tie(save().cash, save().gold), std::tuple(400, 0));
}

TEST_F(garage_test, a_file_that_cannot_be_written_or_deleted_moves_no_money) {
  // A directory under the name of the partial file keeps a file from being written there, so the
  // save fails. The purchase must then leave both the cash and the empty bay as they were.
  const std::string blocker = folder().path_of("boat_0.pb.partial");
  std::filesystem::create_directory(blocker);
  tap({"dealership", "river_racer", "buy_cash"});
  player.until("could not be saved");
  EXPECT_EQ(std::tie(save().cash, current_profile().is_empty), std::tuple(25000, true));

  std::filesystem::remove(blocker);
  tap({"ok", "buy_cash", "to_garage"});
  player.reach("sell");
  const int cash = save().cash;
  // The boat's file gives way to a directory of the same name, which makes the sale fail at the
  // disk. The boat has to stay and no money may be paid out.
  std::filesystem::remove(folder().path_of("boat_0.pb"));
  std::filesystem::create_directory(folder().path_of("boat_0.pb"));
  tap({"sell", "YES"});
  player.until("could not be sold");
  EXPECT_EQ(std::tie(save().cash, current_profile().is_empty), std::tuple(cash, false));
  // These failures were provoked, so the errors they logged are cleared before the test ends.
  log.errors.clear();
}

TEST_F(garage_test, empty_and_endless_lists_and_short_stats_are_safe_to_browse) {
  DataManager& store = *DataManager::instance;
  tap({"dealership", "stored_drag"});
  player.until("There are no boats in storage.");
  for (int i = 0; i < 40; ++i) {
    store.stored_boat_list.push_back(store.starting_boat->clone());
  }
  // Only the last of the forty copies loses its hull; "previous_boat" below goes from the first
  // boat round to this one.
  boat_profile& hulk = *store.stored_boat_list.back();
  hulk.remove_part(hulk.get_part_by_category("hull")->get_id().id);
  // The warehouse is sorted by family: forty drag boats leave the jetsprint shelf empty.
  tap({"ok", "shop_jetsprint", "stored_jetsprint"});
  player.until("There are no boats in storage.");
  tap({"ok", "shop_drag", "stored_drag", "previous_boat"});
  // Without a hull the boat has no full set of figures to show, so the page must leave the speed
  // out and still open.
  EXPECT_FALSE(player.sees("MAX SPEED"));

  // Emptied while the game runs, so the dealership page has to cope with a model that has nothing
  // to offer.
  store.dealership_list.clear();
  tap({"back", "river_racer"});
  player.until("no boats for sale");
  log.errors.clear();
}

TEST_F(garage_test, every_build_assembles_with_every_bay_and_the_showroom_full) {
  const auto& models = DataManager::instance->dealership_list;
  for (garage* hall : {&home(), GameManager::instance->showroom}) {
    for (int bay = 0; bay < std::ssize(hall->garage_spots); ++bay) {
      // Models are taken from the end of the list, the last build of each: bay 0 gets the last
      // model, bay 1 the one before it. at() throws if a hall has more bays than there are models.
      auto parked = models.at(models.size() - 1 - bay).profiles.back()->clone();
      parked->storage_index = bay;
      // Parking must succeed in exactly the bays that take boats, so a refusal is the right answer
      // for the others.
      EXPECT_EQ(hall->park(parked), hall->garage_spots[bay]->takes_boats());
    }
  }
  boat& shown = *home().current_spot().boat;
  for (const boat_grouping& model : models) {
    for (const auto& build : model.profiles) {
      EXPECT_TRUE(shown.load_profile(build->clone())) << build->id;
    }
  }
  // Read after all the builds have been loaded, so a part that is replaced or skipped with a mere
  // warning also fails the test.
  EXPECT_THAT(log.warnings, ::testing::IsEmpty());

  home().flush();
  // The reference still names the same boat object; flush() empties it and does not replace it.
  EXPECT_EQ(shown.hull, nullptr);
}

// The box of each part of the boat on the stand, as it falls on the screen.
std::vector<vec2> drawn_corners() {
  const engine::camera& eye = *zu::core->camera->root;
  std::vector<vec2> corners;
  for (const auto* part :
       GameManager::instance->prep->boat->object().all_in_children<engine::mesh_renderer>()) {
    // Parts that are not drawn are left out, since their boxes would widen the outline with
    // something the player does not see.
    if (part->mesh == nullptr || !part->enabled() || !part->object().active_in_hierarchy()) {
      continue;
    }
    const engine::bounds& box = part->mesh->bounds();
    // The three bits of the number pick the maximum or the minimum of x, y and z. Corner 5, binary
    // 101, is max.x, min.y, max.z, and 0 to 7 give the eight corners once each.
    for (int corner = 0; corner < 8; ++corner) {
      const vec3 local{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                       corner & 4 ? box.max.z : box.min.z};
      // The fourth component of 1 lets the matrix move the point as well as turn it. Each corner
      // is transformed by itself, so a rotated part keeps its true outline; the depth is then
      // dropped.
      corners.push_back(
          vec2(eye.world_to_screen(vec3(part->object().world_matrix() * glm::vec4(local, 1)))));
    }
  }
  return corners;
}

TEST_F(garage_test, the_showroom_frames_the_shortest_and_the_longest_hull_whole_beside_the_sheet) {
  for (const char* model : {"river_racer", "sorvex_hydro"}) {
    tap({"dealership", model, "DIABLO"});
    player.wait(3);
    // The position of this button stands for the edge of the sheet: the whole hull has to lie to
    // the right of it.
    const float sheet_edge = player.reach("DIABLO").x;
    const vec2 window = world->device.screen_size;
    const std::vector<vec2> corners = drawn_corners();
    // With no corners the loop below would check nothing and pass.
    ASSERT_FALSE(corners.empty()) << model;
    for (const vec2& corner : corners) {
      EXPECT_GT(corner.x, sheet_edge) << model;
      EXPECT_LT(corner.x, window.x) << model;
      EXPECT_GT(corner.y, 0) << model;
      EXPECT_LT(corner.y, window.y) << model;
    }
    player.tap("back");
    player.tap("back");
  }
}

TEST_F(garage_test, the_album_and_a_switch_of_licence_survive_a_restart) {
  buy_starter();
  license& other = current_profile().license_group.license_list_drag.back();
  other.unlocked = true;
  // Copied, because the licence that `other` refers to belongs to a profile that is loaded anew by
  // come_back().
  const license_type chosen = other.license_type;
  license_viewer& tile = build_license_tile(world->root());
  tile.load_metadata(other, false);
  tile.toggle_switch();
  tap({"previous_bay", "jukebox", "next_album", "play_album"});

  come_back();
  EXPECT_EQ(current_profile().license_group.current_license().license_type, chosen);
  EXPECT_EQ(GameManager::instance->clip_garage, "theme_garage_viper");
}

TEST_F(garage_test, the_race_gate_asks_about_fuel_before_the_tutorial) {
  buy_starter();
  player.reach("race");
  current_profile().fuel_count = 0;
  player.tap("race");
  player.until("The gas tank is empty");
  // The first YES settles the fuel and leaves the player at the gate, so "race" is tapped again to
  // get to the tutorial question.
  tap({"YES", "race"});
  player.until("want to play the tutorial?");
  EXPECT_EQ(save().gold, 10);
}

TEST(tv_schedule_test, two_adverts_follow_a_programme_and_all_have_a_turn_before_one_repeats) {
  engine::random_source random;
  tv_schedule schedule;
  schedule.programs = {{"P"}};
  EXPECT_EQ(schedule.start_program(random).clip, "P");
  // With no adverts to show, the queue falls back on the programme and does not come up empty.
  EXPECT_EQ(schedule.queue_content(random).clip, "P");

  schedule.advertisements = {{"a"}, {"b"}, {"c"}, {"d"}};
  std::string shown;
  for (int i = 0; i < 6; ++i) {
    shown += schedule.queue_content(random).clip;
  }
  // The order is random, so the pattern fixes just the rhythm and the next check the contents.
  // "caPdbP" passes both; "caPabP" has the rhythm but repeats "a" before "d" was shown, and fails
  // the second.
  EXPECT_THAT(shown, ::testing::MatchesRegex("[a-d]{2}P[a-d]{2}P"));
  EXPECT_THAT(shown, ::testing::UnorderedElementsAre('a', 'b', 'c', 'd', 'P', 'P'));
}

}  // namespace
}  // namespace kelvara
