// Two players race through the in-memory rooms: the whole game on one side, and on the other a
// peer that publishes and answers exactly as the other player's game does.

#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include <gmock/gmock.h>

#include "boat_model/boat_profile.h"
#include "engine/core/world.h"
#include "framework/game_manager.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "online/match/fake_rooms.h"
#include "online/match/match_checks.h"
#include "online/match/match_lobby.h"
#include "online/match/photon_keys.h"
#include "online/match/photon_messenger.h"
#include "online/match/stream_sections.h"
#include "online/match/zu_photon.h"
#include "online/zu_mobile.h"
#include "playtest/driver/driver.h"
#include "racing/race/race_manager.h"
#include "racing/strip/race_track.h"
#include "racing/strip/strip_layout.h"
#include "racing/timing/timekeep_drag.h"
#include "saves/data_manager.h"
#include "saves/zu_save.h"
#include "services/connections.h"
#include "simulation/boat/boat.h"
#include "simulation/cockpit/controls_boat.h"
#include "simulation/engine/engine_controller.h"
#include "simulation/weather/zu_weather.h"
#include "support/running_game.h"

namespace kelvara {
namespace {

using services::properties;
using services::property_value;
using testing::fake_room_client;
using testing::fake_room_server;
using player_key = PHOTON_game_player;
using room_key = PHOTON_game_room;

// Looks the object up afresh on each call, so a test keeps no pointer of its own. The core and its
// `mobile` must exist, so it cannot be called once the world has been reset.
zu_photon& photon() {
  return *zu::core->mobile->photon;
}
RaceManager& race() {
  return *RaceManager::instance;
}

/// The lobby menu's handlers, as far as a match needs them: the host sets the room's data.
struct lobby_double : match_lobby {
  // Tests wait for `waits > 0` as the sign that the game's room is open and the peer may join.
  int waits = 0;
  int join_failures = 0;
  // Tells the two endings apart: a match lost before the race adds one here, while one lost in the
  // race must leave it at zero and go to the garage instead.
  int lost = 0;
  int left = 0;

  void EVENT_wait() override { ++waits; }
  void EVENT_join_room_failed() override { ++join_failures; }
  void EVENT_master_connect_failed() override { ++join_failures; }
  void EVENT_OnRoomPropertiesUpdate(const properties& /*changed*/) override {}
  // The host's half of the handshake: the settings are generated first, then published as bytes
  // under `DATA_room`. When the peer hosts, `join_the_peers_match` does the same from the peer's
  // client.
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
  // Empty until the fixture sets it, which is why `begin_frame` tests it before the call.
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
  // The handlers capture `this`, so the object must stay where it was built. They run from the
  // client's `poll`, which the fixture calls once a frame.
  explicit peer_game(fake_room_server& server) : client(server) {
    client.on_joined_room.listen([this] { publish_self(); });
    client.on_room_properties_update.listen([this](const properties& changed) {
      for (const auto& [key, value] : changed) {
        // Keys are kept in order of arrival, repeats included, so a test can compare the whole
        // handshake with a fixed list.
        room_keys.push_back(key);
      }
    });
    client.on_player_properties_update.listen(
        [this](const services::room_player& who, const properties& changed) {
          // Updates about the peer itself are passed over, because `answer` sets the same flags
          // that it reacts to.
          if (!who.is_local) {
            answer(changed);
          }
        });
  }

  // Runs on entering the room. What it sends comes from `boat_bytes`, `settings` and `stop_at`, so
  // a test must set these before the peer joins.
  void publish_self() {
    if (stop_at == peer_step::boat) {
      // Silence here comes before the spawn and the properties, so the game sees a player in the
      // room who has told it nothing.
      client.silent = true;
      return;
    }
    // `stream_boat` does nothing while `view_id` is 0, so no tick can go out ahead of the spawn.
    view_id = client.spawn(photon_messenger::prefab_name, {0, 5, 0}, engine::no_rotation);
    // Each flag is published as false at the start. The same client is used again by tests that
    // play several matches, and a flag left true would count as an answer already given.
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

  // Echoes the game's flags: each one that turns true is answered by the peer's own flag of the
  // same name, or by silence from the chosen step on. The game's run is handled last, as it may
  // also release the peer's run.
  void answer(const properties& changed) {
    const auto flag = [&changed](const char* key) {
      const auto found = changed.find(key);
      // The comparison covers the type as well as the value, so a flag that is false, or holds
      // something other than a bool, counts as not set.
      return found != changed.end() && found->second == property_value{true};
    };
    // The step named by `stop_at` gets no answer, and as the client is then silent, neither does a
    // later one.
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
    // The game's run is stored before the `stop_at` check, so it is on record even when the peer
    // falls silent at this point.
    if (const auto found = changed.find(player_key::DATA_timeblock_drag); found != changed.end()) {
      game_run = BYTES_timeblock_load(std::get<bytes>(found->second));
      if (stop_at == peer_step::run) {
        client.silent = true;
        return;
      }
      if (mirror_run) {
        // Must come before `publish_run`, which sends whatever `run` holds at that moment.
        run = *game_run;
      }
      // Its boat is not on the water, or crosses with the game's: its word goes out now.
      if (mirror_run || !streams_boat) {
        publish_run();
      }
      // Has no effect while the peer's own run is still to come. In that case `stream_boat` calls
      // it again after the crossing.
      finish_round();
    }
  }

  /// Its stream carries its boat down the game's strip as its run says, setting off over the
  /// 0-ft beam with the game's boat, and its run goes out as it crosses the finish. In a dead heat
  /// it keeps level with the game's boat.
  void stream_boat() {
    // Streams only during a networked race in progress. A peer that is to vanish at `run` does not
    // stream at all, so its boat never sets off.
    const RaceManager& match = race();
    if (!match.networked || !match.race_started || match.race_ended || !streams_boat ||
        stop_at == peer_step::run || view_id == 0) {
      return;
    }
    const timekeep_drag& own = *match.boat_player->timekeep_drag;
    if (own.race_time <= 0) {
      return;
    }
    // Taken once, on the first frame that the game's boat has a running time, and not cleared
    // afterwards. Together with `run_published` and `game_run`, this means one `peer_game` can
    // race to the finish once.
    if (!start_ms) {
      start_ms = client.server_timestamp();
    }
    // Both stamps are unsigned milliseconds, so the difference is taken before the conversion to
    // float. 5500 ms apart gives 5.5 s.
    const float since = static_cast<float>(client.server_timestamp() - *start_ms) / 1000;
    float feet = 0;
    // The game's boat position is turned into the track's own space, where z runs down the strip
    // in metres, so the peer is level with it on each frame.
    if (mirror_run) {
      feet = strip_layout::feet_per_metre *
             match.race_track->object()
                 .inverse_transform_point(match.boat_player->object().position())
                 .z;
    } else {
      // Straight between the beams of its run, and on at the finish's pace past it.
      const std::array<std::pair<float, float>, 5> beams{{{0, 0},
                                                          {run.time_60 + seen_late, 60},
                                                          {run.time_660 + seen_late, 660},
                                                          {run.time_875 + seen_late, 875},
                                                          {run.time_1320 + seen_late, 1320}}};
      const float t = since;
      const float finish = beams.back().first;
      feet = t <= 0 ? -1 : 1320 + (t - finish) * 320 / (finish - beams[3].first);
      // Finds the stretch between two beams that holds `t` and interpolates. With beams at 2 s for
      // 60 ft and 9 s for 660 ft, `t` = 5.5 gives 60 + 600 * 3.5 / 7 = 360 ft.
      for (std::size_t i = 1; i < beams.size(); ++i) {
        const auto [from_t, from_ft] = beams[i - 1];
        const auto [to_t, to_ft] = beams[i];
        // The first match wins, so `t` is already past `from_t` when a stretch is chosen. The
        // divisor `to_t - from_t` is therefore above zero, even if two beams share a time.
        if (t > 0 && t <= to_t) {
          feet = from_ft + (to_ft - from_ft) * (t - from_t) / (to_t - from_t);
          break;
        }
      }
    }
    // The lane's side comes from the rival boat's direction as this game sees it, and feet go back
    // to metres because the track's space is metric.
    const vec3 place = match.race_track->object().transform_point(
        {strip_layout::side_of(match.boat_rival->direction) * strip_layout::lane_centre, 0,
         feet / strip_layout::feet_per_metre});
    record_writer pose;
    // Ten floats in the order in which the transform section is read. Only the position changes
    // from tick to tick.
    pose(place.x, place.y, place.z, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f);
    bytes tick;
    stream_sections::append(tick, stream_sections::tag::transform, pose.data);
    client.send_stream(view_id, std::move(tick));
    // `run_published` makes this a single event, though the boat stays past 1320 ft on later
    // frames. A mirrored run is excluded because `answer` publishes it once the game's run is
    // known.
    if (feet > 1320 && !mirror_run && !run_published) {
      publish_run();
      finish_round();
    }
  }

  // Called either from `answer` or from `stream_boat`, depending on `mirror_run` and
  // `streams_boat`. The flag it sets is half of the condition in `finish_round`.
  void publish_run() {
    run_published = true;
    client.set_local_player_properties(
        {{player_key::DATA_timeblock_drag, BYTES_timeblock_save(run)}});
  }

  /// Both runs are in: this side's round is over.
  void finish_round() {
    // The runs may come in either order. Both paths call this, and the call that finds the second
    // run present sends the flag.
    if (run_published && game_run) {
      client.set_local_player_properties({{player_key::SYNC_race_over, true}});
    }
  }

  fake_room_client client;
  // Must be filled before the peer joins; the fixture does so from the game's starting boat.
  bytes boat_bytes;
  // The peer asks for west, which is why the tests expect the game's boat in the east.
  // `promo_redeemed` is true so that an ordinary match pays no invite gold.
  network_player_settings_profile settings{
      .boat_direction = direction::west, .username = "rival", .promo_redeemed = true};
  time_block run;
  peer_step stop_at = peer_step::never;
  /// Publishes the game's own run as its run: a dead heat.
  bool mirror_run = false;
  /// It streams its boat down the game's strip; without, only its word reaches the game.
  bool streams_boat = true;
  /// Seconds that its boat takes longer from the 0-ft beam to each other beam than its run says.
  float seen_late = 0;
  // Empty until the game's boat first shows a race time above zero.
  std::optional<std::uint32_t> start_ms;
  bool run_published = false;
  int view_id = 0;
  std::vector<std::string> room_keys;
  // Empty until the game publishes its run, and also if those bytes do not load as one.
  std::optional<time_block> game_run;
};

// Builds a running game whose rooms are the in-memory ones, with a peer on the same server. A test
// changes `peer` first, then brings up the match with one of the helpers, drives with `pilot`, and
// reads the result from the race, the lobby double or the log.
class match_test : public testing::running_game {
 protected:
  match_test() {
    // Both clients read this clock, so the peer's elapsed time follows the world's time, which
    // moves as the test plays frames.
    server.clock = [] {
      return static_cast<std::uint32_t>(engine::world::current().clock.real_time() * 1000);
    };
    // Ownership goes to the connections service, and `game_client` only observes. It is valid
    // until the world is reset.
    auto client = std::make_unique<fake_room_client>(server);
    game_client = client.get();
    engine::the<services::connections>().rooms = std::move(client);
    // Polling comes first, so that the game's latest flags are answered before the boat's position
    // for this frame is worked out.
    world->install<peer_pump>().each = [this] {
      peer.client.poll();
      peer.stream_boat();
    };
    // The game keeps this address. Tests that later write `lobby = {}` reset the counters in
    // place, so the pointer stays good.
    photon().lobby = &lobby;

    // The game races a clone, which leaves `starting_boat` as it was for the bytes given to the
    // peer below. Both sides therefore race the same boat.
    GameManager::instance->current_boat->load_profile(
        DataManager::instance->starting_boat->clone());
    peer.boat_bytes = DataManager::BYTES_boat_save(*DataManager::instance->starting_boat);
    peer.run.race_mode = race_mode::drag_heads_up;
    // The times rise with the distance, as a run must to be accepted. Tests that need a bad run
    // change this one or replace it.
    peer.run.time_0 = 0.25f;
    peer.run.time_60 = 2;
    peer.run.time_660 = 9;
    peer.run.time_875 = 11;
    peer.run.time_1320 = 20;  // Slow: the game's boat wins.
    peer.run.speed_1320 = 40;
  }

  // `world` belongs to the base class, so it would outlast `server`, a member of this one.
  // Resetting it here destroys the game's client, and the pump that calls into `peer`, while both
  // are still alive.
  ~match_test() override {
    // The rooms belong to the game, and talk to the server until the game is gone.
    world.reset();
  }

  /// The game hosts a private room that the peer joins, up to the moment the race scene is up.
  void host_private_match() {
    photon().is_private = true;
    // Some tests host several times in a loop. Without the clearing, each pass would add another
    // handler and one lobby join would try to create the room more than once.
    photon().EVENT_lobby_joined.clear();
    photon().EVENT_lobby_joined.listen([] { photon().ROOM_create("4821"); });
    photon().MASTER_connect();
    // The room must exist before the peer asks for it by name, and the waiting page shows that it
    // does.
    player.until([this] { return lobby.waits > 0; }, "the waiting page", 5);
    // Uses the version that the game's own client has just connected with, so this must follow the
    // game's `MASTER_connect`.
    peer.client.connect("", game_client->last_game_version);
    // The peer hears that it is connected only through its own `poll`, so this comes between
    // connecting and joining. The outcome of the join arrives with a later frame's poll.
    peer.client.poll();
    peer.client.join_room("4821");
  }

  /// The peer hosts a private room that the game joins, up to the moment the race scene is up.
  void join_the_peers_match() {
    // As host, the peer must supply the room's data when the game enters. It borrows the one
    // `DataManager` in the process, so both sides end up with the same profile.
    peer.client.on_player_entered_room.listen([this](const services::room_player&) {
      DataManager::instance->generate_room_network_settings();
      peer.client.set_room_properties(
          {{room_key::DATA_room,
            BYTES_room_settings_save(DataManager::instance->network_room_settings_profile)}});
    });
    peer.client.connect("", game_client->last_game_version);
    peer.client.poll();
    services::room_options options;
    options.max_players = zu_photon::maxPlayersPerRoom;
    // Kept out of random searches, like a private room: the game has to find it by its code.
    options.is_visible = false;
    // The room is created before the game connects, since `ROOM_join` needs it to be there.
    peer.client.create_room("4821", options, "");
    peer.client.poll();
    photon().is_private = true;
    photon().EVENT_lobby_joined.clear();
    photon().EVENT_lobby_joined.listen([] { photon().ROOM_join("4821"); });
    photon().MASTER_connect();
    player.until([] { return race().race_started && race().networked; }, "the race", 10);
  }

  // Returns once the race is both started and networked; a race of the player's own would meet
  // only the first condition.
  void reach_the_race() {
    host_private_match();
    player.until([] { return race().race_started && race().networked; }, "the race", 10);
  }

  /// Plays the round from the helm to the finish.
  void race_to_the_end() {
    // The steps depend on each other: staging needs the helm, and the launch needs a staged boat.
    pilot.take_the_helm();
    pilot.stage();
    pilot.launch();
    pilot.run();
    pilot.finish();
  }

  // Returns copies, so the result still holds after the queue moves on or is cleared.
  std::vector<std::string> messages_shown() const {
    std::vector<std::string> shown;
    for (const message_packet& packet : zu::core->menu->info_stripe->queue) {
      shown.push_back(packet.message);
    }
    return shown;
  }

  // Declared ahead of `peer`, whose constructor takes it. Members are destroyed in reverse, so the
  // server also outlives the peer's client.
  fake_room_server server;
  fake_room_client* game_client = nullptr;
  peer_game peer{server};
  lobby_double lobby;
  playtest::driver pilot{player};
};

// Plays a whole match and checks it from both ends: the order of the room's steps as the peer
// received them, each side's copy of the other's run, and the winner that each side would name.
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
  // An exact comparison: a step that is missing, repeated or out of order fails it.
  EXPECT_EQ(peer.room_keys, steps);

  // Stops the test here if the game's run never reached the peer, as the lines below dereference
  // it.
  ASSERT_TRUE(peer.game_run);
  const round_result& round = race().last_round;
  EXPECT_EQ(round.rival_run.time_1320, peer.run.time_1320);
  EXPECT_EQ(round.player_run.time_1320, peer.game_run->time_1320);
  // Copies, because `calculate_winner` writes `won_round` into the runs it compares. The peer's 20
  // s is then judged from its own side and must lose there too.
  time_block peer_view = peer.run;
  time_block game_seen = *peer.game_run;
  peer_view.calculate_winner(game_seen, race_length::drag_quarter);
  EXPECT_FALSE(peer_view.won_round);
  EXPECT_EQ(round.outcome, result_type::round_bonus);
  EXPECT_FALSE(game_client->is_connected());
  EXPECT_THAT(log.messages, ::testing::Contains(::testing::HasSubstr("Joined room")));
  // The code is the room's only key.
  for (const auto* lines : {&log.messages, &log.warnings, &log.errors}) {
    EXPECT_THAT(*lines, ::testing::Each(::testing::Not(::testing::HasSubstr("4821"))));
  }
}

// The flag is sent after staging and before the launch, so the round is decided without a time
// from either boat.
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

// Goes through the handshake one step further each time. The loop reuses one world and one peer,
// so each pass also shows that the game can host again after the last loss.
TEST_F(match_test, a_peer_that_vanishes_at_any_step_ends_the_match_on_a_working_screen) {
  for (const peer_step step : {peer_step::boat, peer_step::location, peer_step::staging,
                               peer_step::countdown, peer_step::run}) {
    SCOPED_TRACE(static_cast<int>(step));
    // Set before hosting, because `publish_self` reads it as soon as the peer joins.
    peer.stop_at = step;
    host_private_match();
    if (step != peer_step::boat) {
      player.until([] { return race().race_started && race().networked; }, "the race", 10);
      pilot.take_the_helm();
      // Relies on the order of the enumerators: staging, countdown and run all need the boat
      // staged first.
      if (step >= peer_step::staging) {
        pilot.stage();
      }
      if (step == peer_step::run) {
        pilot.launch();
        pilot.run();
      }
    }
    const bool before_the_race = step == peer_step::boat;
    // The screen depends on how far the match got. Before the race the lobby is told; after it the
    // player must be back in the garage. Either way the connection has to be closed.
    player.until(
        [before_the_race, this] {
          return !photon().connected() &&
                 (before_the_race ? lobby.lost > 0
                                  : GameManager::instance->game_state == game_state::garage);
        },
        "a working screen", zu_photon::peer_timeout_seconds + race().prep_timeout_time + 40);
    if (!before_the_race) {
      EXPECT_THAT(messages_shown(),
                  ::testing::Contains(::testing::HasSubstr("stopped responding")));
    }
    // Ready for the next match.
    peer.client.silent = false;
    // Silence is lifted first so that the departure is sent, and the poll then empties what is
    // still queued for the peer.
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

namespace kelvara {
namespace {

// Works on its own copy. Halving rounds down, so any input that is not empty comes out shorter: 3
// bytes become 1.
bytes cut(bytes whole) {
  whole.resize(whole.size() / 2);
  return whole;
}

// Each case is one property that is cut short, malformed or of the wrong type. The match must end
// through the lobby, with the race never becoming networked.
TEST_F(match_test, the_peers_bad_data_ends_the_match_before_the_race) {
  const bytes good_settings = BYTES_player_settings_save(peer.settings);
  const struct {
    const char* key;
    property_value value;
  } cases[] = {
      {player_key::DATA_boat, bytes{1, 2, 3}},
      {player_key::DATA_boat, std::int32_t{7}},
      {player_key::DATA_settings, cut(good_settings)},
      {player_key::DATA_settings, std::string{"east"}},
  };
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.key);
    peer.stop_at = peer_step::boat;  // Publishes nothing of its own accord.
    host_private_match();
    // The peer has to be in the room before it can publish there, and joining is also what makes
    // it silent.
    player.until([this] { return game_client->players().size() == 2; }, "the peer", 5);
    // `publish_self` has silenced the client by now, and while it is silent the spawn and the bad
    // property would not be sent.
    peer.client.silent = false;
    peer.client.spawn(photon_messenger::prefab_name, {}, engine::no_rotation);
    peer.client.set_local_player_properties({{bad.key, bad.value}});
    player.until([this] { return lobby.lost > 0; }, "the match to end", 5);
    EXPECT_FALSE(race().networked);
    EXPECT_FALSE(photon().connected());
    peer.client.disconnect();
    peer.client.poll();
    lobby = {};
    player.wait(1);
    log.warnings.clear();
  }
}

// The two inputs fail for different reasons: one is too short to load, the other has its full
// length but holds a time that is not a number.
TEST_F(match_test, a_truncated_or_unreal_run_gives_no_times) {
  time_block unreal = peer.run;
  unreal.time_1320 = std::numeric_limits<float>::quiet_NaN();
  for (const bytes& bad : {cut(BYTES_timeblock_save(peer.run)), BYTES_timeblock_save(unreal)}) {
    EXPECT_FALSE(match_checks::run_from(bad));
  }
  // The same run, undamaged, is accepted, which ties the two refusals above to the damage.
  EXPECT_TRUE(match_checks::run_from(BYTES_timeblock_save(peer.run)));
}

// Repeats the room's data and the peer's settings with new contents during a race. The first room
// data must stand, and the invite must be paid a single time.
TEST_F(match_test, the_room_data_is_taken_once_and_the_peers_settings_pay_the_invite_once) {
  // With the promotion not yet redeemed, the peer's first settings earn the gold that the last
  // lines count.
  peer.settings.promo_redeemed = false;
  const int gems = zu::core->save->gold;
  reach_the_race();
  const tod_weather_settings weather =
      DataManager::instance->network_room_settings_profile.tod_weather_settings;
  // The room's weather is the weather of the race, on both sides.
  EXPECT_EQ(zu::core->weather->current_weather.weather_settings.headwind_speed,
            weather.headwind_speed);

  network_room_settings_profile other = DataManager::instance->network_room_settings_profile;
  other.tod_weather_settings.headwind_speed += 5;
  // Each pass sends something different: headwind 5 above the agreed value, then 10, and a new
  // name. A repeat that was taken would therefore show.
  for (int twice = 0; twice < 2; ++twice) {
    peer.client.set_room_properties({{room_key::DATA_room, BYTES_room_settings_save(other)}});
    peer.settings.username = fmt::format("rival {}", twice);
    peer.client.set_local_player_properties(
        {{player_key::DATA_settings, BYTES_player_settings_save(peer.settings)}});
    player.wait(0.5f);
    other.tod_weather_settings.headwind_speed += 5;
  }
  EXPECT_EQ(
      DataManager::instance->network_room_settings_profile.tod_weather_settings.headwind_speed,
      weather.headwind_speed);
  EXPECT_TRUE(race().race_started);
  EXPECT_TRUE(photon().connected());
  // The settings have arrived three times by now, once on joining and twice in the loop. Paying
  // for each would give 30 instead of 10.
  EXPECT_EQ(zu::core->save->gold, gems + 10);
  log.warnings.clear();
}

TEST_F(match_test, the_published_run_stands_against_the_rivals_boat_at_the_local_beams) {
  // The boat crosses here a little behind its run, as a stream that arrives late draws it.
  peer.seen_late = 0.3f;
  reach_the_race();
  race_to_the_end();
  player.until([] { return GameManager::instance->game_state == game_state::race_prep; },
               "the results", 10);
  // Passed through the same encoding as the peer's message, so anything the encoding changes is
  // changed on both sides of the comparisons.
  const time_block published = *BYTES_timeblock_load(BYTES_timeblock_save(peer.run));
  EXPECT_EQ(race().boat_rival->timekeep_drag->time_block, published);
  EXPECT_EQ(race().last_round.rival_run.time_1320, published.time_1320);
  EXPECT_EQ(photon().PHOTON_DATA_rival.time_block, published);
  // The time measured from the drawn boat is kept apart from the published one: about 20.3 s seen
  // against 20 s published. That gap is tolerated, while the 1.5 s used by one of the lies below
  // voids the round.
  EXPECT_NEAR(photon().rival_run_seen.time_1320, published.time_1320 + 0.3f, 0.05f);
}

/// A peer whose published run is not what its boat did, or not what any boat can do.
struct lie {
  const char* name;
  // Run before the match begins, so it can change the run, the lateness of the boat or whether it
  // is streamed.
  std::function<void(peer_game&)> tell;
  const char* reason;
};

class lying_peer_test : public match_test, public ::testing::WithParamInterface<lie> {};

// A full race against each liar. It must end in the garage instead of at the results, with a
// message to the player, the reason in the log, and the cash, the posted times and the last round
// untouched.
TEST_P(lying_peer_test, voids_the_round_with_a_word_and_posts_nothing) {
  GetParam().tell(peer);
  std::vector<float> posted;
  photon().EVENT_fastest_time.listen([&posted](float seconds) { posted.push_back(seconds); });
  const int cash = zu::core->save->cash;
  // A copy from before the match: a voided round must not overwrite the result already there.
  const round_result before = race().last_round;
  reach_the_race();
  race_to_the_end();
  player.until([] { return GameManager::instance->game_state == game_state::garage; }, "the garage",
               20);
  EXPECT_THAT(messages_shown(), ::testing::Contains(::testing::HasSubstr("The round is void")));
  EXPECT_THAT(log.warnings, ::testing::Contains(::testing::HasSubstr(GetParam().reason)));
  EXPECT_THAT(posted, ::testing::IsEmpty());
  EXPECT_EQ(zu::core->save->cash, cash);
  EXPECT_EQ(race().last_round.player_run, before.player_run);
  EXPECT_FALSE(race().boat_rival->timekeep_drag->published_run_taken);
  EXPECT_FALSE(photon().connected());
  log.warnings.clear();
}

// Takes the times at 60, 660 and 1320 ft, in that order, and needs at least three. The other times
// keep their defaults, and the one speed goes to three beams.
time_block forged(std::initializer_list<float> times, float mph) {
  time_block run;
  run.race_mode = race_mode::drag_heads_up;
  const auto* at = times.begin();
  run.time_60 = at[0];
  run.time_660 = at[1];
  run.time_1320 = at[2];
  run.speed_60 = run.speed_660 = run.speed_1320 = mph;
  return run;
}

INSTANTIATE_TEST_SUITE_P(lies, lying_peer_test,
                         ::testing::Values(lie{"a_quarter_in_under_a_second",
                                               [](peer_game& peer) {
                                                 peer.run = forged({0.1f, 0.5f, 0.9f}, 999);
                                                 // Without a streamed boat the run goes out as soon
                                                 // as the game's own run arrives, so the forged times
                                                 // do not have to be turned into a path down the
                                                 // strip.
                                                 peer.streams_boat = false;
                                               },
                                               "quicker than the boat can go"},
                                           lie{"a_run_of_no_time",
                                               [](peer_game& peer) {
                                                 peer.run = forged({0, 0, 0}, 0);
                                                 peer.streams_boat = false;
                                               },
                                               "misses a beam"},
                                           lie{"times_that_fall_with_the_distance",
                                               [](peer_game& peer) {
                                                 // Each time is above zero and the speed is modest,
                                                 // so the falling order is what gives this run away.
                                                 peer.run = forged({9, 5, 2}, 40);
                                                 peer.streams_boat = false;
                                               },
                                               "do not rise with the distance"},
                                           lie{"a_top_speed_beyond_its_boat",
                                               [](peer_game& peer) { peer.run.speed_1320 = 300; },
                                               "faster than the boat can go"},
                                           lie{"a_real_looking_run_quicker_than_its_boat",
                                               [](peer_game& peer) { peer.seen_late = 1.5f; },
                                               "differs from its boat's run"},
                                           lie{"a_run_without_a_boat",
                                               [](peer_game& peer) { peer.streams_boat = false; },
                                               "never crossed the finish"}),
                         [](const ::testing::TestParamInfo<lie>& each) {
                           // The name becomes part of the test's name, which GoogleTest limits to
                           // letters, digits and underscores.
                           return std::string{each.param.name};
                         });

TEST_F(match_test, stream_values_that_cannot_be_are_dropped_and_the_good_section_still_counts) {
  reach_the_race();
  photon_messenger& rival = *photon().PHOTON_rival;
  // Sends a tick of two sections, a whole messenger section and a pose too short to read, then
  // plays long enough for the game to receive it.
  const auto send = [this](const match_checks::boat_tick& values) {
    bytes tick;
    stream_sections::append(tick, stream_sections::tag::messenger,
                            match_checks::tick_bytes(values));
    // A pose section that is cut short must not spoil the messenger's.
    stream_sections::append(tick, stream_sections::tag::transform, bytes{1, 2, 3});
    peer.client.send_stream(peer.view_id, tick);
    player.wait(0.05f);
  };
  // Sets known values first, so that the later checks can tell a dropped tick from one that never
  // had an effect.
  send({.gear = transmission_gear::D_2, .rpm = 4000, .throttle = 1, .speed = 50});
  EXPECT_EQ(rival.data.gear, transmission_gear::D_2);
  EXPECT_EQ(rival.data.velocity, 50);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Each of these ticks has one value that is not a number beside a new gear. The gear staying at
  // `D_2` shows that the section is dropped whole, not field by field.
  send({.gear = transmission_gear::D_3, .rpm = nan, .throttle = 1, .speed = 60});
  send({.gear = transmission_gear::D_3, .rpm = 5000, .throttle = 1, .speed = nan});
  EXPECT_EQ(rival.data.gear, transmission_gear::D_2);
  EXPECT_EQ(rival.data.velocity, 50);
  bytes no_gear = match_checks::tick_bytes({.rpm = 1});
  // Overwrites the gear, the first byte of the section, with a number that `tick_from` must
  // refuse.
  no_gear[0] = 42;
  EXPECT_FALSE(match_checks::tick_from(no_gear));
  EXPECT_TRUE(std::isfinite(race().boat_rival->object().position().x));
}

// Checks the search strings as plain text, then the in-memory rooms' reading of them, since the
// other match tests rest on that reading.
TEST(match_filter, ranked_searches_widen_in_three_steps_within_the_rating_window) {
  // The window is 2000 wide around the rating, with a floor of 1. For 1000 the low end would be 0,
  // so it is raised to 1 and the high end moves along to 2001; 5000 is clear of the floor and
  // gives 4000 to 6000.
  const struct { int rp, lo, hi; } windows[] = {{1000, 1, 2001}, {5000, 4000, 6000}, {0, 1, 2001}};
  for (const auto& expected : windows) {
    const zu_photon::rating_window window = zu_photon::window_for(expected.rp);
    EXPECT_EQ(window.lo, expected.lo) << expected.rp;
    EXPECT_EQ(window.hi, expected.hi) << expected.rp;
  }
  // The alternatives are separated by semicolons and go from narrow to wide, each dropping a
  // condition of the one before.
  EXPECT_EQ(zu_photon::sql_filter(true, 5000, "drag_oem"),
            "C0 > 0 AND C0 BETWEEN 4000 AND 6000 AND C1 = 'drag_oem';"
            "C0 > 0 AND C0 BETWEEN 4000 AND 6000;C0 > 0");
  EXPECT_EQ(zu_photon::sql_filter(false, 5000, "ANY_LICENSE"),
            "C0 = 0 AND C1 = 'ANY_LICENSE';C0 = 0;");

  // An unranked search takes a room of its own licence before any other unranked one.
  const properties any{{"C0", std::int32_t{0}}, {"C1", std::string{"ANY_LICENSE"}}};
  // Differs from the room above in `C1` alone, so it fails the first alternative and is found by
  // the second.
  const properties oem{{"C0", std::int32_t{0}}, {"C1", std::string{"drag_oem"}}};
  // -1 is neither equal to 0 nor above it, so both kinds of search pass this room by.
  const properties closed{{"C0", std::int32_t{-1}}, {"C1", std::string{"ANY_LICENSE"}}};
  EXPECT_TRUE(testing::filter_matches("C0 = 0 AND C1 = 'ANY_LICENSE'", any));
  EXPECT_FALSE(testing::filter_matches("C0 = 0 AND C1 = 'ANY_LICENSE'", oem));
  EXPECT_TRUE(testing::filter_matches("C0 = 0", oem));
  EXPECT_FALSE(testing::filter_matches("C0 = 0", closed));
  EXPECT_FALSE(testing::filter_matches("C0 > 0", closed));
}

}  // namespace
}  // namespace kelvara

namespace kelvara {
namespace {

// The parameter is the cause given to `drop`, so the one test body covers each kind of loss.
class lost_connection_test : public match_test,
                             public ::testing::WithParamInterface<services::disconnect_cause> {};

// A time-out, and the server's own drop (its shutdown, or bad packets).
TEST_P(lost_connection_test, a_connection_lost_in_the_race_says_so_and_returns_to_the_garage) {
  reach_the_race();
  pilot.take_the_helm();
  pilot.stage();
  game_client->drop(GetParam());
  player.until([] { return GameManager::instance->game_state == game_state::garage; }, "the garage",
               10);
  EXPECT_THAT(messages_shown(), ::testing::Contains(::testing::HasSubstr("connection")));
  // Not the lobby's word for a failed search, and not its page.
  EXPECT_THAT(messages_shown(), ::testing::Not(::testing::Contains(::testing::HasSubstr("join"))));
  // The race deals with this loss itself; the lobby's handler must not be called as well.
  EXPECT_EQ(lobby.lost, 0);
  EXPECT_FALSE(race().networked);
}

INSTANTIATE_TEST_SUITE_P(causes, lost_connection_test,
                         ::testing::Values(services::disconnect_cause::client_timeout,
                                           services::disconnect_cause::disconnect_by_server_logic));

TEST_F(match_test, the_servers_drop_on_the_waiting_page_is_told_at_once) {
  photon().is_private = true;
  photon().EVENT_lobby_joined.listen([] { photon().ROOM_create("4821"); });
  photon().MASTER_connect();
  player.until([this] { return lobby.waits > 0; }, "the waiting page", 5);
  game_client->drop(services::disconnect_cause::disconnect_by_server_logic);
  // The limit of one second is the point: the message has to follow from the drop itself and not
  // from some later time-out.
  player.until([this] { return lobby.lost > 0; }, "the lobby's message", 1);
  EXPECT_FALSE(photon().connected());
}

// Covers a cancelled connection attempt: its pending lobby handler must neither open a room later
// nor survive into the next attempt.
TEST_F(match_test, going_back_while_connecting_stops_the_connection_and_opens_no_room) {
  photon().is_private = true;
  photon().EVENT_lobby_joined.listen([] { photon().ROOM_create("4821"); });
  photon().MASTER_connect();
  // Follows the connect with no frame in between, so the lobby has not been joined yet and the
  // handler is still waiting.
  photon().MASTER_disconnect();
  // Time for an answer already on its way to arrive and do harm, if it could.
  player.wait(2);
  EXPECT_FALSE(photon().connected());
  EXPECT_EQ(lobby.waits, 0);
  // The next press connects afresh, and its own binding opens its room.
  photon().EVENT_lobby_joined.listen([] { photon().ROOM_create("4822"); });
  photon().MASTER_connect();
  player.until([this] { return lobby.waits > 0; }, "the waiting page", 5);
  // One waiting page means one room: the handler for the first code did not run again beside the
  // new one.
  EXPECT_EQ(lobby.waits, 1);
}

TEST_F(match_test, a_peer_that_sends_noise_in_every_field_harms_nothing) {
  // A fixed seed, and `std::mt19937` gives the same sequence on every platform, so a failing burst
  // can be played again.
  std::mt19937 random(5);
  const auto noise = [&random] {
    // From 0 to 199 bytes, so empty values are sent too.
    bytes made(random() % 200);
    for (auto& byte : made) {
      byte = static_cast<std::uint8_t>(random());
    }
    return made;
  };
  reach_the_race();
  pilot.take_the_helm();
  const char* keys[] = {player_key::DATA_boat, player_key::DATA_settings,
                        player_key::DATA_timeblock_drag, player_key::SYNC_race_start,
                        player_key::FLAG_disqualified};
  // Ends early if the game gives up the match, which is an accepted outcome. All 200 bursts take
  // about 10 s of play.
  for (int burst = 0; burst < 200 && race().networked; ++burst) {
    bytes tick = noise();
    if (burst % 2 == 0) {
      // Well framed, with nonsense inside.
      tick.clear();
      stream_sections::append(tick, stream_sections::tag::messenger, noise());
      stream_sections::append(tick, stream_sections::tag::transform, noise());
    }
    peer.client.send_stream(peer.view_id, tick);
    // The five keys take turns while the framing of the tick alternates, so over ten bursts each
    // key is sent beside both kinds of tick.
    peer.client.set_local_player_properties({{keys[burst % std::size(keys)], noise()}});
    peer.client.set_room_properties({{room_key::SYNC_race_over, noise()}});
    player.wait(0.05f);
    // Checked after each burst, so a failure points to the message that caused it.
    ASSERT_TRUE(std::isfinite(race().boat_rival->object().position().x));
    ASSERT_TRUE(std::isfinite(race().boat_rival->engine_controller->rpm));
  }
  // Either the match goes on, or it ends with a word to the player and a screen that works.
  if (!race().networked) {
    player.until([] { return GameManager::instance->game_state == game_state::garage; },
                 "the garage", 10);
    EXPECT_FALSE(messages_shown().empty());
  }
  log.warnings.clear();
}

}  // namespace
}  // namespace kelvara

namespace kelvara {
namespace {

// The game is the guest here, so its ruling on a tie can be set against the one that the host's
// order of comparison gives.
TEST_F(match_test, a_dead_heat_goes_to_the_same_run_in_both_games) {
  peer.mirror_run = true;
  join_the_peers_match();
  EXPECT_FALSE(photon().is_host);
  EXPECT_EQ(race().boat_player->direction, direction::east);
  race_to_the_end();
  player.until([] { return GameManager::instance->game_state == game_state::race_prep; },
               "the results", 10);
  const round_result& round = race().last_round;
  // Both equalities must hold exactly, or the round is no dead heat and the checks below prove
  // nothing.
  ASSERT_EQ(round.rival_run.time_1320, round.player_run.time_1320);
  ASSERT_EQ(round.rival_run.time_0, round.player_run.time_0);
  // The host's game judges its own run first, and a dead heat goes to the second.
  time_block host_view = round.rival_run;
  time_block guest_run = round.player_run;
  // The copies carry the ruling that the game has already made, so it is cleared before the host's
  // comparison is worked out.
  host_view.won_round = guest_run.won_round = false;
  host_view.calculate_winner(guest_run, race_length::drag_quarter);
  EXPECT_TRUE(guest_run.won_round);
  EXPECT_TRUE(round.player_run.won_round);
  EXPECT_FALSE(round.rival_run.won_round);
  EXPECT_EQ(round.outcome, result_type::round_bonus);
}

}  // namespace
}  // namespace kelvara

namespace kelvara {
namespace {

// Quits by each of two ways and checks both ends: the fine is taken at once, the peer learns of
// the forfeit and then of the departure, and no later timer moves the player again.
TEST_F(match_test, walking_out_pays_the_fine_and_leaves_the_match_at_once_for_the_opponents_win) {
  // A player short of the fine pays what they have, and is never left in debt.
  const struct {
    const char* way;
    std::function<void()> quit;
    // The fine is 100: 130 leaves 30, while 40 cannot cover it and stops at 0.
    int cash, cash_after;
  } ways[] = {
      {"the cockpit's quit", [] { ui_hud::instance->controls_boat->EVENT_quit_confirm(); }, 130,
       30},
      {"back on the event menu", [] { ui_hud::instance->EVENT_toggle_race_quit.raise(); }, 40, 0},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    bool peer_saw_forfeit = false;
    int peer_saw_leave = 0;
    // The handles are kept because these handlers capture locals of this pass by reference, and
    // must be removed before the pass ends.
    const auto flag_seen = peer.client.on_player_properties_update.listen(
        [&](const services::room_player& who, const properties& changed) {
          const auto found = changed.find(player_key::FLAG_disqualified);
          // Gathers with `|=`, so a later update without the flag does not erase a forfeit already
          // seen.
          peer_saw_forfeit |=
              !who.is_local && found != changed.end() && found->second == property_value{true};
        });
    const auto leave_seen = peer.client.on_player_left_room.listen(
        [&](const services::room_player&) { ++peer_saw_leave; });
    int left_events = 0;
    const auto left_seen = race().EVENT_event_left.listen([&] { ++left_events; });

    reach_the_race();
    pilot.take_the_helm();
    // Set just before quitting, so that nothing earlier in the match can affect the sum.
    zu::core->save->cash = way.cash;
    way.quit();
    EXPECT_EQ(zu::core->save->cash, way.cash_after);
    EXPECT_FALSE(game_client->is_connected());
    // A single poll has to deliver both the forfeit and the departure, so the flag must have been
    // sent before the connection closed.
    peer.client.poll();
    EXPECT_TRUE(peer_saw_forfeit);
    EXPECT_EQ(peer_saw_leave, 1);
    // Once to the map, and nothing later sends the player there again or to the lobby.
    player.until([] { return GameManager::instance->game_state == game_state::garage; },
                 "the garage", 10);
    // Outlasts both the wait for a silent peer and the longest race, so a timer left running by
    // the abandoned match would have gone off by now.
    player.wait(zu_photon::peer_timeout_seconds + race().maximum_race_time + 5);
    EXPECT_EQ(left_events, 1);
    EXPECT_EQ(lobby.lost, 0);
    EXPECT_THAT(messages_shown(),
                ::testing::Not(::testing::Contains(::testing::HasSubstr("opponent"))));

    peer.client.on_player_properties_update.remove(flag_seen);
    peer.client.on_player_left_room.remove(leave_seen);
    race().EVENT_event_left.remove(left_seen);
    // The handlers are gone by this point, so the peer's own departure is not counted.
    peer.client.disconnect();
    peer.client.poll();
    // Emptied so that the next pass judges only the messages of its own match.
    zu::core->menu->info_stripe->queue.clear();
    lobby = {};
  }
}

// The peer is silent at staging and then answers late. The wait there is bounded by the opponent's
// prep time, not by the shorter margin for a plain answer.
TEST_F(match_test, an_opponent_who_takes_most_of_the_prep_time_to_stage_is_still_raced) {
  peer.stop_at = peer_step::staging;
  reach_the_race();
  EXPECT_EQ(game_client->last_game_version, "2.6");
  pilot.take_the_helm();
  pilot.stage();
  // Well past the margin for an answer, but inside the opponent's own prep time.
  player.wait(race().prep_timeout_time - 10);
  // Stops here if the game gave up during the wait, as there would be no race left to play.
  ASSERT_TRUE(photon().connected());
  // Changed before the answer goes out, so that the countdown and the run that follow are answered
  // as usual.
  peer.stop_at = peer_step::never;
  peer.client.silent = false;
  // The game's own flag came and went while the peer was set to stop, so `answer` will not be
  // prompted by it again and the test replies by hand.
  peer.client.set_local_player_properties({{player_key::SYNC_race_start, true}});
  pilot.launch();
  pilot.run();
  pilot.finish();
  player.until([] { return GameManager::instance->game_state == game_state::race_prep; },
               "the results", 20);
  EXPECT_THAT(messages_shown(),
              ::testing::Not(::testing::Contains(::testing::HasSubstr("stopped responding"))));
}

TEST_F(match_test, a_run_or_forfeit_from_the_peer_before_the_race_is_ignored) {
  // Sent as soon as the peer is in the room, ahead of the race that the forfeit and the run would
  // belong to.
  peer.client.on_joined_room.listen([this] {
    peer.client.set_local_player_properties(
        {{player_key::FLAG_disqualified, true},
         {player_key::DATA_timeblock_drag, BYTES_timeblock_save(peer.run)}});
  });
  reach_the_race();
  // The early forfeit did not end the race, and the next check shows that the early run was not
  // taken as the rival's.
  EXPECT_FALSE(race().race_ended);
  EXPECT_FALSE(race().boat_rival->timekeep_drag->published_run_taken);
}

}  // namespace
}  // namespace kelvara
