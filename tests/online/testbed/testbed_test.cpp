/*
 * Checks parts of the network test scene within one process and with no room host: the fake save,
 * the pool that hands out boats, the rule of a single root, and the menu's pages and room rows.
 * Each test gets its own world and a capture of the error log, and those that provoke errors empty
 * the list again. The menu tests add a hand-built menu whose pages are bare objects, so only which
 * page is active counts.
 */
#include <algorithm>
#include <string_view>

#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "framework/pools/object_pooler.h"
#include "online/testbed/kvr_photon_pool.h"
#include "online/testbed/menu_multiplayer2.h"
#include "online/testbed/photon_boat.h"
#include "online/testbed/zu_fake.h"
#include "online/testbed/zu_save_fake.h"

namespace kelvara {
namespace {

struct testbed_test : ::testing::Test {
  engine::world world{7};
  engine::log::capture log;
};

TEST_F(testbed_test, the_fake_save_names_a_racer_and_makes_fresh_boat_files_of_letters_and_digits) {
  zu_save_fake save;
  save.load();
  EXPECT_EQ(save.version_number, "1.0");
  EXPECT_THAT(save.username, ::testing::MatchesRegex("KELVARA [0-9][0-9][0-9][0-9]"));

  const engine::bytes first = save.get_boat_file();
  ASSERT_EQ(first.size(), 23'040U);
  const std::string_view alphabet = zu_save_fake::boat_file_alphabet;
  EXPECT_TRUE(std::ranges::all_of(first, [&](std::uint8_t each) {
    return alphabet.find(static_cast<char>(each)) != std::string_view::npos;
  }));
  EXPECT_NE(first, save.get_boat_file());
}

TEST_F(testbed_test, the_pool_serves_only_BOAT_locks_what_it_hands_out_and_unlocks_it_on_destroy) {
  scene_object& templates = world.root().add_child("templates");
  scene_object& pooled = world.root().add_child("pooled");
  // A pool of one instance, so that a second request can be met only if the first has been given
  // back.
  auto& source = templates.add_child("boat_networked").add<objectPooler>(1, [](scene_object& each) {
    each.add<photon_boat>();
  });
  world.settle();
  source.allocate(pooled);
  kvr_photon_pool pool;
  pool.boat_pool = &source;

  for (const char* wrong : {"boat", "Boat", "BOAT ", "SETTING"}) {
    EXPECT_EQ(pool.Instantiate(wrong, {}, engine::no_rotation), nullptr) << wrong;
  }
  // Each wrong id logs the message once, so four ids give four lines. The match is exact: case and
  // a trailing space both count.
  EXPECT_EQ(std::ranges::count(log.errors, std::string(kvr_photon_pool::bad_id_message)), 4);
  log.errors.clear();

  scene_object* taken = pool.Instantiate("BOAT", {0, 5, 0}, engine::no_rotation);
  ASSERT_NE(taken, nullptr);
  EXPECT_FALSE(taken->active_self());
  EXPECT_TRUE(taken->get<objectPooler>()->locked);
  EXPECT_EQ(taken->position(), (vec3{0, 5, 0}));
  // Locked though inactive: the one instance is not handed out twice.
  EXPECT_EQ(pool.Instantiate("BOAT", {}, engine::no_rotation), nullptr);
  log.errors.clear();

  pool.Destroy(*taken);
  EXPECT_FALSE(taken->get<objectPooler>()->locked);
  // Getting the same object again shows that Destroy returns the instance to the pool and does not
  // delete it.
  EXPECT_EQ(pool.Instantiate("BOAT", {}, engine::no_rotation), taken);
}

TEST_F(testbed_test, a_second_root_is_refused) {
  auto& first = world.root().add_child("one").add<zu_fake>();
  auto& second = world.root().add_child("two").add<zu_fake>();
  world.settle();
  EXPECT_TRUE(first.accepted());
  EXPECT_FALSE(second.accepted());
  EXPECT_EQ(zu_fake::core, &first);
  EXPECT_THAT(log.errors, ::testing::Contains(std::string(zu_fake::duplicate_message)));
  log.errors.clear();
}

struct menu_test : testbed_test {
  // Wires the menu by hand before the world settles: five pages, the parent of the room rows and
  // the function that makes a row.
  menu_test() {
    scene_object& object = world.root().add_child("menu");
    menu = &object.add<menu_multiplayer2>();
    for (scene_object** page :
         {&menu->menu_status, &menu->menu_host_or_join, &menu->menu_hosting_private,
          &menu->menu_room_list, &menu->menu_join_private_room}) {
      *page = &object.add_child("page");
    }
    menu->room_list_target_GO = &object.add_child("rows");
    menu->row_template = [](scene_object& parent) -> zu_room_item_ui& {
      return parent.add_child("row").add<zu_room_item_ui>();
    };
    world.settle();
  }

  // Tells which pages are active, in the order of the enum's values from 1 to 5. The test of
  // switch_menu relies on that order, so a change to one must be made in the other too.
  std::vector<bool> shown() const {
    return {menu->menu_status->active_self(), menu->menu_host_or_join->active_self(),
            menu->menu_hosting_private->active_self(), menu->menu_room_list->active_self(),
            menu->menu_join_private_room->active_self()};
  }

  menu_multiplayer2* menu = nullptr;
};

TEST_F(menu_test, each_state_shows_its_one_page_and_none_shows_nothing) {
  using enum MENU_MULTIPLAYER_STATE;
  menu->switch_menu(NONE);
  EXPECT_EQ(shown(), std::vector<bool>(5, false));
  // State i must show the page at index i - 1 and no other: state 4 expects only index 3, the room
  // list.
  for (int i = 1; i <= 5; ++i) {
    menu->switch_menu(static_cast<MENU_MULTIPLAYER_STATE>(i), "Creating room...");
    std::vector<bool> expected(5, false);
    expected[static_cast<std::size_t>(i - 1)] = true;
    EXPECT_EQ(shown(), expected) << i;
  }

  // Offline the menu waits on its status page; private mode's room choice is the code page.
  menu->show_private();
  EXPECT_TRUE(menu->cancel_hide);
  EXPECT_EQ(menu->state, STATUS);
  menu->toggle_select_room();
  EXPECT_EQ(menu->state, JOIN_PRIVATE_ROOM);
  menu->show_public();
  menu->toggle_select_room();
  EXPECT_EQ(menu->state, SELECT_ROOM);
}

TEST_F(menu_test, room_list_updates_add_each_row_once_and_remove_it_when_the_room_goes) {
  menu->on_room_list_update({{.name = "alpha"}, {.name = "beta"}});
  // Here alpha is already listed and gone never was. The first must not make a second row and the
  // removal of the second must change nothing, so two rooms remain.
  menu->on_room_list_update({{.name = "alpha"}, {.name = "gone", .removed_from_list = true}});
  ASSERT_EQ(menu->room_list.size(), 2U);
  EXPECT_EQ(menu->room_list.at("alpha")->raw_info.name, "alpha");
  world.settle();
  // The map holds one entry per name even if a spare row was made, so the row objects are counted
  // as well.
  EXPECT_EQ(menu->room_list_target_GO->children().size(), 2U);

  menu->on_room_list_update({{.name = "alpha", .removed_from_list = true}});
  EXPECT_FALSE(menu->room_list.contains("alpha"));
  EXPECT_TRUE(menu->room_list.contains("beta"));
}

}  // namespace
}  // namespace kelvara
