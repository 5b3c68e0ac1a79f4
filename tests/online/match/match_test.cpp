// Two players race through the in-memory rooms: the whole game on one side, and on the other a
// peer that publishes and answers exactly as the other player's game does.

#include <cmath>
#include <limits>

#include <gmock/gmock.h>

#include "boat_model/boat_profile.h"
#include "engine/core/world.h"
#include "framework/game_manager.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/zu.h"
#include "online/match/fake_rooms.h"
#include "online/match/match_lobby.h"
#include "online/match/photon_keys.h"
#include "online/match/photon_messenger.h"
#include "online/match/stream_sections.h"
#include "online/match/zu_photon.h"
#include "online/zu_mobile.h"
#include "playtest/driver/driver.h"
#include "racing/race/race_manager.h"
#include "racing/timing/timekeep_drag.h"
#include "saves/data_manager.h"
#include "saves/zu_save.h"
#include "services/connections.h"
#include "simulation/boat/boat.h"
#include "simulation/engine/engine_controller.h"
#include "support/running_game.h"

namespace kelvara {
namespace {

using services::properties;
using services::property_value;
using testing::fake_room_client;
using testing::fake_room_server;
using player_key = PHOTON_game_player;
using room_key = PHOTON_game_room;

zu_photon& photon() {
  return *zu::core->mobile->photon;
}
RaceManager& race() {
  return *RaceManager::instance;
}

/// The lobby menu's handlers, as far as a match needs them: the host sets the room's data.
struct lobby_double : match_lobby {
  int waits = 0;
  int join_failures = 0;
  int lost = 0;
  int left = 0;

  void EVENT_wait() override { ++waits; }
  void EVENT_join_room_failed() override { ++join_failures; }
  void EVENT_master_connect_failed() override { ++join_failures; }
  void EVENT_OnRoomPropertiesUpdate(const properties& /*changed*/) override {}
  void EVENT_generate_room_network_settings() override {
    DataManager::instance->generate_room_network_settings();
    photon().set_room_prop(
        room_key::DATA_room,
        BYTES_room_settings_save(DataManager::instance->network_room_settings_profile));
  }
  void EVENT_OnPlayerLeftRoom(const services::room_player& /*player*/) override { ++left; }
  void EVENT_OnLeftRoom() override {}
  void EVENT_unexpected_disconnected() override { ++lost; }
};

/// Polls the peer with every frame of the game.
struct peer_pump : engine::system {
  std::function<void()> each;
  void begin_frame() override {
    if (each) {
      each();
    }
  }
};

/// The steps at which the peer may stop answering.
enum class peer_step { boat, location, staging, countdown, run, never };

/// The other player's game, by its published data and its answers to this game's flags.
class peer_game {
 public:
  explicit peer_game(fake_room_server& server) : client(server) {
    client.on_joined_room.listen([this] { publish_self(); });
    client.on_room_properties_update.listen([this](const properties& changed) {
      for (const auto& [key, value] : changed) {
        room_keys.push_back(key);
      }
    });
    client.on_player_properties_update.listen(
        [this](const services::room_player& who, const properties& changed) {
          if (!who.is_local) {
            answer(changed);
          }
        });
  }

  void publish_self() {
    if (stop_at == peer_step::boat) {
      client.silent = true;
      return;
    }
    view_id = client.spawn(photon_messenger::prefab_name, {0, 5, 0}, engine::no_rotation);
    client.set_local_player_properties({
        {player_key::DATA_boat, boat_bytes},
        {player_key::DATA_settings, BYTES_player_settings_save(settings)},
        {player_key::SYNC_level_loaded, false},
        {player_key::SYNC_race_start, false},
        {player_key::SYNC_countdown_ready, false},
        {player_key::SYNC_race_over, false},
        {player_key::FLAG_disqualified, false},
    });
  }

  void answer(const properties& changed) {
    const auto flag = [&changed](const char* key) {
      const auto found = changed.find(key);
      return found != changed.end() && found->second == property_value{true};
    };
    const auto step_to = [this](peer_step step, const char* key) {
      if (stop_at == step) {
        client.silent = true;
      } else {
        client.set_local_player_properties({{key, true}});
      }
    };
    if (flag(player_key::SYNC_level_loaded)) {
      step_to(peer_step::location, player_key::SYNC_level_loaded);
    }
    if (flag(player_key::SYNC_race_start)) {
      step_to(peer_step::staging, player_key::SYNC_race_start);
    }
    if (flag(player_key::SYNC_countdown_ready)) {
      step_to(peer_step::countdown, player_key::SYNC_countdown_ready);
    }
    if (const auto found = changed.find(player_key::DATA_timeblock_drag); found != changed.end()) {
      game_run = BYTES_timeblock_load(std::get<bytes>(found->second));
      if (stop_at == peer_step::run) {
        client.silent = true;
        return;
      }
      client.set_local_player_properties(
          {{player_key::DATA_timeblock_drag, BYTES_timeblock_save(run)}});
      client.set_local_player_properties({{player_key::SYNC_race_over, true}});
    }
  }

  fake_room_client client;
  bytes boat_bytes;
  network_player_settings_profile settings{
      .boat_direction = direction::west, .username = "rival", .promo_redeemed = true};
  time_block run;
  peer_step stop_at = peer_step::never;
  int view_id = 0;
  std::vector<std::string> room_keys;
  std::optional<time_block> game_run;
};

class match_test : public testing::running_game {
 protected:
  match_test() {
    server.clock = [] {
      return static_cast<std::uint32_t>(engine::world::current().clock.real_time() * 1000);
    };
    auto client = std::make_unique<fake_room_client>(server);
    game_client = client.get();
    engine::the<services::connections>().rooms = std::move(client);
    world->install<peer_pump>().each = [this] { peer.client.poll(); };
    photon().lobby = &lobby;

    GameManager::instance->current_boat->load_profile(
        DataManager::instance->starting_boat->clone());
    peer.boat_bytes = DataManager::BYTES_boat_save(*DataManager::instance->starting_boat);
    peer.run.race_mode = race_mode::drag_heads_up;
    peer.run.time_0 = 0.25f;
    peer.run.time_60 = 2;
    peer.run.time_660 = 9;
    peer.run.time_875 = 11;
    peer.run.time_1320 = 60;  // Slow: the game's boat wins.
    peer.run.speed_1320 = 40;
  }

  ~match_test() override {
    // The rooms belong to the game, and talk to the server until the game is gone.
    world.reset();
  }

  /// The game hosts a private room that the peer joins, up to the moment the race scene is up.
  void host_private_match() {
    photon().is_private = true;
    photon().EVENT_lobby_joined.clear();
    photon().EVENT_lobby_joined.listen([] { photon().ROOM_create("4821"); });
    photon().MASTER_connect();
    player.until([this] { return lobby.waits > 0; }, "the waiting page", 5);
    peer.client.connect("", game_client->last_game_version);
    peer.client.poll();
    peer.client.join_room("4821");
  }

  void reach_the_race() {
    host_private_match();
    player.until([] { return race().race_started && race().networked; }, "the race", 10);
  }

  /// Plays the round from the helm to the finish.
  void race_to_the_end() {
    pilot.take_the_helm();
    pilot.stage();
    pilot.launch();
    pilot.run();
    pilot.finish();
  }

  std::vector<std::string> messages_shown() const {
    std::vector<std::string> shown;
    for (const message_packet& packet : zu::core->menu->info_stripe->queue) {
      shown.push_back(packet.message);
    }
    return shown;
  }

  fake_room_server server;
  fake_room_client* game_client = nullptr;
  peer_game peer{server};
  lobby_double lobby;
  playtest::driver pilot{player};
};

TEST_F(match_test, a_private_match_runs_from_the_lobby_to_a_result_that_both_sides_agree_on) {
  reach_the_race();
  EXPECT_EQ(race().boat_player->direction, direction::east);
  EXPECT_EQ(race().boat_rival->direction, direction::west);
  EXPECT_EQ(race().remote_username, "rival");
  race_to_the_end();
  player.until([] { return GameManager::instance->game_state == game_state::race_prep; },
               "the results", 10);

  // The room's steps, in the order that the handshake takes them.
  const std::vector<std::string> steps{
      room_key::DATA_room,           room_key::SYNC_level_loaded,    room_key::SYNC_race_start,
      PHOTON_room::SYNC_server_time, room_key::SYNC_countdown_ready, room_key::SYNC_race_over};
  EXPECT_EQ(peer.room_keys, steps);

  ASSERT_TRUE(peer.game_run);
  const round_result& round = race().last_round;
  EXPECT_EQ(round.rival_run.time_1320, peer.run.time_1320);
  EXPECT_EQ(round.player_run.time_1320, peer.game_run->time_1320);
  time_block peer_view = peer.run;
  time_block game_seen = *peer.game_run;
  peer_view.calculate_winner(game_seen, race_length::drag_quarter);
  EXPECT_FALSE(peer_view.won_round);
  EXPECT_EQ(round.outcome, result_type::round_bonus);
  EXPECT_FALSE(game_client->is_connected());
}

TEST_F(match_test, the_opponents_disqualification_wins_the_round) {
  reach_the_race();
  pilot.take_the_helm();
  pilot.stage();
  peer.client.set_local_player_properties({{player_key::FLAG_disqualified, true}});
  player.until([] { return GameManager::instance->game_state == game_state::race_prep; },
               "the results", 10);
  EXPECT_EQ(race().last_round.outcome, result_type::round_bonus);
  EXPECT_TRUE(race().last_round.player_run.won_round);
}

TEST_F(match_test, a_peer_that_vanishes_at_any_step_ends_the_match_on_a_working_screen) {
  for (const peer_step step : {peer_step::boat, peer_step::location, peer_step::staging,
                               peer_step::countdown, peer_step::run}) {
    SCOPED_TRACE(static_cast<int>(step));
    peer.stop_at = step;
    host_private_match();
    if (step != peer_step::boat) {
      player.until([] { return race().race_started && race().networked; }, "the race", 10);
      pilot.take_the_helm();
      if (step >= peer_step::staging) {
        pilot.stage();
      }
      if (step == peer_step::run) {
        pilot.launch();
        pilot.run();
      }
    }
    const bool before_the_race = step == peer_step::boat;
    player.until(
        [before_the_race, this] {
          return !photon().connected() &&
                 (before_the_race ? lobby.lost > 0
                                  : GameManager::instance->game_state == game_state::garage);
        },
        "a working screen", zu_photon::peer_timeout_seconds + 40);
    if (!before_the_race) {
      EXPECT_THAT(messages_shown(),
                  ::testing::Contains(::testing::HasSubstr("stopped responding")));
    }
    // Ready for the next match.
    peer.client.silent = false;
    peer.client.disconnect();
    peer.client.poll();
    lobby = {};
    player.wait(2);
    log.errors.clear();
    log.warnings.clear();
  }
}

}  // namespace
}  // namespace kelvara
