// Two players of the network test scene meet through a real room host on 127.0.0.1 and real room
// clients, polled by the test in bounded loops.

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <utility>

#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "framework/launch_options.h"
#include "framework/pools/object_pooler.h"
#include "online/testbed/fake_boat.h"
#include "online/testbed/fake_race_manager.h"
#include "online/testbed/kvr_photon_pool.h"
#include "online/testbed/photon_boat.h"
#include "online/testbed/photon_launcher.h"
#include "online/testbed/photon_launcher2.h"
#include "online/testbed/zu_save_fake.h"
#include "saves/core_data.h"
#include "server/rooms/room_host.h"
#include "services/rooms/enet_room_client.h"

namespace kelvara {
namespace {

/// One player of the scene: their own rooms client, pool, pawn holder, save and launcher.
struct side {
  std::unique_ptr<services::room_client> rooms = services::make_enet_room_client();
  zu_save_fake save;
  objectPooler* pool = nullptr;
  fake_race_manager* race = nullptr;
  photon_launcher2* launcher = nullptr;
  int connected = 0;
  int disconnected = 0;
  int load_match = 0;
  int join_failed = 0;
  int create_failed = 0;
  std::vector<bool> joined_as_master;

  side(scene_object& root, const std::string& name) {
    save.load();
    scene_object& place = root.add_child(name);
    pool = &place.add_child(kvr_photon_pool::pool_name)
                .add<objectPooler>(2, [](scene_object& instance) {
                  instance.add<fake_boat_photon>();
                  instance.add<photon_boat>();
                });
    race = &place.add<fake_race_manager>();
    launcher = &place.add<photon_launcher2>();
    launcher->rooms_override = rooms.get();
    launcher->save = &save;
    launcher->race_manager = race;
    launcher->init();
    launcher->custom_photon_pool_accessor->boat_pool = pool;
    launcher->EVENT_connected.listen([this] { ++connected; });
    launcher->EVENT_disconnected.listen([this] { ++disconnected; });
    launcher->EVENT_load_match.listen([this] { ++load_match; });
    launcher->EVENT_join_failed.listen([this] { ++join_failed; });
    launcher->EVENT_create_failed.listen([this] { ++create_failed; });
    launcher->EVENT_joined_room.listen([this](bool master) { joined_as_master.push_back(master); });
  }

  photon_boat* own() const { return view_of(race->player_boat_instance); }
  photon_boat* rival() const { return view_of(race->rival_boat_instance); }
  static photon_boat* view_of(fake_boat_photon* walker) {
    return walker != nullptr ? walker->object().get<photon_boat>() : nullptr;
  }
  /// The boat file that this player published, as the room keeps it.
  engine::bytes published() const {
    const auto me = rooms->local_player();
    if (!me || !me->custom_properties.contains(KVR_PHOTON_PLAYER_PROPERTY_KEY::BOAT_FILE)) {
      return {};
    }
    return std::get<engine::bytes>(
        me->custom_properties.at(KVR_PHOTON_PLAYER_PROPERTY_KEY::BOAT_FILE));
  }
  int locked_pawns() const {
    int count = 0;
    for (const objectPooler* each : pool->pool) {
      count += each->locked ? 1 : 0;
    }
    return count;
  }
};

/// A player of the older launcher, which tells the player through toasts.
struct older {
  std::unique_ptr<services::room_client> rooms = services::make_enet_room_client();
  core_data save;
  photon_launcher* launcher = nullptr;
  std::vector<std::pair<std::string, overlay_message_type>> toasts;
  int load_match = 0, wait = 0, join_failed = 0;
};

struct testbed_rooms_test : ::testing::Test {
  // The players outlive the world, whose launchers still listen to their rooms clients.
  std::vector<std::unique_ptr<side>> sides;
  std::vector<std::unique_ptr<older>> players;
  engine::world world{7};
  engine::log::capture log;
  std::unique_ptr<server::rooms::room_host> host =
      std::make_unique<server::rooms::room_host>("127.0.0.1", 0);
  std::thread host_thread{[this] { host->run(); }};
  std::vector<services::room_client*> polled;

  testbed_rooms_test() {
    engine::the<launch>().options.server = "127.0.0.1:" + std::to_string(host->port());
  }
  ~testbed_rooms_test() override {
    host->stop();
    host_thread.join();
  }

  /// Polls every client until `done`, for at most three seconds, in steps of a millisecond.
  bool pump(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < deadline) {
      for (services::room_client* each : polled) {
        each->poll();
      }
      if (done()) {
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  side& add_side(const std::string& name) {
    sides.push_back(std::make_unique<side>(world.root(), name));
    world.settle();
    sides.back()->pool->allocate(world.root().add_child(name + "_pawns"));
    polled.push_back(sides.back()->rooms.get());
    return *sides.back();
  }
};

TEST_F(testbed_rooms_test, two_players_meet_by_code_and_each_keeps_the_other_ones_boat_file) {
  side& a = add_side("a");
  side& b = add_side("b");
  a.launcher->connect();
  b.launcher->connect();
  ASSERT_TRUE(pump([&] { return a.connected == 1 && b.connected == 1; }));
  EXPECT_EQ(a.launcher->_async_state, PHOTON_ASYNC_STATE::IDLE);

  // A hidden room: joined by its code only, and a wrong code fails.
  a.launcher->create_room("4821abcd");
  ASSERT_TRUE(pump([&] { return a.own() != nullptr && !a.published().empty(); }));
  EXPECT_EQ(a.joined_as_master, std::vector<bool>{true});
  b.launcher->join_room("00000000");
  ASSERT_TRUE(pump([&] { return b.join_failed == 1; }));
  // A code in use cannot be made again: the failure is told, and the connection serves on.
  b.launcher->create_room("4821abcd");
  ASSERT_TRUE(pump([&] { return b.create_failed == 1; }));
  EXPECT_EQ(b.launcher->_async_state, PHOTON_ASYNC_STATE::IDLE);
  b.launcher->join_room("4821abcd");
  ASSERT_TRUE(pump([&] {
    return a.rival() != nullptr && b.rival() != nullptr && !a.rival()->boat_file.empty() &&
           !b.rival()->boat_file.empty();
  }));
  EXPECT_EQ(b.joined_as_master, std::vector<bool>{false});
  EXPECT_EQ(a.load_match, 1);

  // Each has the file the other one published, all of it, and never its own. A pawn that was
  // there when the other player published keeps that file too, this player's own included.
  ASSERT_EQ(a.published().size(), zu_save_fake::boat_file_size);
  EXPECT_NE(a.published(), b.published());
  EXPECT_EQ(a.rival()->boat_file, b.published());
  EXPECT_EQ(a.own()->boat_file, b.published());
  EXPECT_EQ(b.rival()->boat_file, a.published());
  EXPECT_TRUE(a.own()->is_mine);
  EXPECT_FALSE(a.rival()->is_mine);
  EXPECT_EQ(a.launcher->pawn_count(), 2U);
  EXPECT_EQ(b.locked_pawns(), 2);

  // Leaving the room gives back both pawns at once; the other player loses only the one.
  ASSERT_TRUE(b.rooms->leave_room());
  ASSERT_TRUE(pump([&] { return b.launcher->pawn_count() == 0 && a.launcher->pawn_count() == 1; }));
  EXPECT_EQ(b.locked_pawns(), 0);
  EXPECT_EQ(b.race->player_boat_instance, nullptr);
  EXPECT_EQ(b.race->rival_boat_instance, nullptr);
  EXPECT_EQ(a.rival(), nullptr);
  EXPECT_NE(a.own(), nullptr);
  EXPECT_EQ(b.disconnected, 0);

  // Back in: the pool serves again, and the host's file comes anew.
  b.launcher->join_room("4821abcd");
  ASSERT_TRUE(pump([&] { return b.rival() != nullptr && !b.rival()->boat_file.empty(); }));
  EXPECT_EQ(b.rival()->boat_file, a.published());
  EXPECT_EQ(b.locked_pawns(), 2);

  // Leaving the scene ends the connection and gives back every pawn.
  a.launcher->shut_down();
  EXPECT_EQ(a.launcher->pawn_count(), 0U);
  EXPECT_EQ(a.locked_pawns(), 0);
  ASSERT_TRUE(pump([&] { return a.disconnected == 1 && b.rival() == nullptr; }));
  EXPECT_FALSE(a.launcher->connected());
  EXPECT_THAT(log.errors, ::testing::ElementsAre("Photon: [ERROR] Joining room failed.",
                                                 "Photon: [ERROR] Create room failed."));
  log.errors.clear();
}

TEST_F(testbed_rooms_test, shutting_down_while_connecting_leaves_no_connection_behind) {
  side& a = add_side("a");
  side& b = add_side("b");
  a.launcher->connect();
  b.launcher->connect();
  EXPECT_EQ(a.launcher->_async_state, PHOTON_ASYNC_STATE::CONNECTING);
  a.launcher->shut_down();
  EXPECT_EQ(a.launcher->_async_state, PHOTON_ASYNC_STATE::IDLE);
  // By the time the other player is in, this one would have been too.
  ASSERT_TRUE(pump([&] { return b.connected == 1; }));
  EXPECT_FALSE(a.rooms->is_connected());
  EXPECT_EQ(a.connected, 0);
  // And the scene can come back to connect again.
  a.launcher->connect();
  ASSERT_TRUE(pump([&] { return a.connected == 1; }));
}

TEST_F(testbed_rooms_test, the_older_launcher_toasts_its_connection_and_meets_in_a_room_by_code) {
  for (const char* name : {"KELVARA 0001", "KELVARA 0002"}) {
    auto& one = *players.emplace_back(std::make_unique<older>());
    one.save.username = name;
    one.save.version_number = 2.6f;
    one.launcher = &world.root().add_child(name).add<photon_launcher>();
    one.launcher->rooms_override = one.rooms.get();
    one.launcher->save_override = &one.save;
    one.launcher->toast = [&one](std::string text, overlay_message_type type) {
      one.toasts.emplace_back(std::move(text), type);
    };
    one.launcher->EVENT_load_match.listen([&one] { ++one.load_match; });
    one.launcher->EVENT_wait.listen([&one] { ++one.wait; });
    one.launcher->EVENT_join_failed.listen([&one] { ++one.join_failed; });
    polled.push_back(one.rooms.get());
  }
  older& a = *players[0];
  older& b = *players[1];

  // Nothing happens before the connection.
  a.launcher->CreateRoom("7311");
  a.launcher->Disconnect();
  EXPECT_TRUE(a.toasts.empty());

  a.launcher->Connect();
  b.launcher->Connect();
  ASSERT_TRUE(pump([&] { return a.launcher->connected() && b.launcher->connected(); }));
  pump([&] { return a.toasts.size() == 2; });
  using enum overlay_message_type;
  EXPECT_EQ(a.toasts, (std::vector<std::pair<std::string, overlay_message_type>>{
                          {"[MUTLIPLAYER]: Connecting.....", notification},
                          {"[SUCCESS]: Connected to Vantorel Network", achievement}}));

  b.launcher->JoinRoom("7311");
  ASSERT_TRUE(pump([&] { return b.join_failed == 1; }));
  a.launcher->CreateRoom("7311");
  ASSERT_TRUE(pump([&] { return a.rooms->in_room(); }));
  b.launcher->JoinRoom("7311");
  ASSERT_TRUE(pump([&] { return a.load_match == 1; }));
  EXPECT_EQ(a.wait, 0);
  EXPECT_EQ(a.rooms->players().size(), 2U);
  EXPECT_THAT(a.rooms->players(), ::testing::Contains(::testing::Field(
                                      &services::room_player::nick_name, "KELVARA 0002")));

  a.toasts.clear();
  a.launcher->Disconnect();
  pump([&] { return a.toasts.size() == 2; });
  EXPECT_EQ(a.toasts,
            (std::vector<std::pair<std::string, overlay_message_type>>{
                {"[MUTLIPLAYER]: Disconnected from Vantorel Network.", notification},
                {"[ERROR]: Disconnected. Please check your Internet connection.", error}}));
}

}  // namespace
}  // namespace kelvara
