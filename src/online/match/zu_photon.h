#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/prelude.h"
#include "online/match/photon_data.h"
#include "online/match/photon_keys.h"
#include "online/rooms/room_listeners.h"
#include "online/rooms/room_operation.h"
#include "racing/race/match_link.h"
#include "racing/time_block.h"

namespace kelvara {

class RaceManager;
class match_lobby;
class photon_messenger;

/// The two-player match: the connection to the rooms, matchmaking, the room's shared data and
/// flags, and the events that the lobby and the race react to. It is also the race's `match_link`.
class zu_photon : public component, public match_link {
 public:
  static constexpr std::uint8_t maxPlayersPerRoom = 2;
  static constexpr const char* RANK_PROP_KEY = kelvara::RANK_PROP_KEY;
  static constexpr const char* LICENSE_PROP_KEY = kelvara::LICENSE_PROP_KEY;
  static constexpr const char* ANY_LICENSE = "ANY_LICENSE";
  static constexpr const char* sql_lobby = "CustomSQLLobby";
  /// Seconds that a wait for the other player's game may last before the match is given up; a
  /// wait on the other player's driving adds the race's own limit for it to this margin.
  static constexpr float peer_timeout_seconds = 30;

  event<> EVENT_lobby_joined;
  event<> EVENT_join_failed;
  event<> EVENT_load_match;
  event<> EVENT_wait;
  event<> EVENT_private_room_creation_failed;
  event<const services::properties&> EVENT_OnRoomPropertiesUpdate;
  event<> EVENT_generate_room_network_settings;
  event<const services::room_player&> EVENT_OnPlayerLeftRoom;
  event<> EVENT_unexpected_disconnected;
  event<> EVENT_OnLeftRoom;
  /// A clean two-player run ended, in seconds: for the table of fastest times.
  event<float> EVENT_fastest_time;

  PHOTON_BUFFER_STATE _async_state = PHOTON_BUFFER_STATE::IDLE;
  bool is_host = false;
  bool is_private = false;
  bool is_ranked = false;
  std::string match_license = ANY_LICENSE;
  photon_messenger* PHOTON_player = nullptr;
  photon_messenger* PHOTON_rival = nullptr;
  /// The shared start stamp, in server milliseconds.
  std::int32_t timer_startTime = 0;

  /// What the race keeps of each side: the settings at once, the run once it is published.
  PHOTON_DATA_game_player PHOTON_DATA_player;
  PHOTON_DATA_game_player PHOTON_DATA_rival;

  /// The lobby menu, set by the scene; may be null (then the events go only to their listeners).
  match_lobby* lobby = nullptr;
  /// Makes the networked object "photon_messenger" under `parent`: a `photon_messenger` with a
  /// `PhotonTransformViewTarget`. Set by the scene.
  std::function<photon_messenger&(scene_object& parent)> build_messenger;

  ~zu_photon() override;

  /// Binds the events to the lobby and the race, and listens to the rooms. Once, at start-up.
  void init();

  void MASTER_connect();
  void MASTER_disconnect();
  void LOBBY_join();
  void SQLROOM_join();
  void SQLROOM_create();
  void ROOM_create(const std::string& passcode);
  void ROOM_join(const std::string& room_name);
  void set_room_prop(const services::properties& table);
  void set_room_prop(const std::string& key, services::property_value value);
  /// Every player of the room (or every other one) holds `key` as true.
  bool check_all_player_prop(const std::string& key, bool inclusive = true) const;
  void sync_serverTime();
  /// Seconds since the shared start stamp, on the wrapping server clock.
  float TIMER_getTimeSinceStamp() const;
  /// Connected to the rooms.
  bool connected() const;

  /// The ranked filter's rating window for a rating of `network_rp`.
  struct rating_window {
    int lo = 0;
    int hi = 0;
  };
  static rating_window window_for(int network_rp);
  /// The ";"-separated matchmaking filter.
  static std::string sql_filter(bool ranked, int network_rp, const std::string& license);

  /// Ends a match that cannot go on: closes the connection, tells the player `message` and leaves
  /// them on a screen that works (the map once the race has begun, else the lobby).
  void abandon_match(const std::string& message);

  // match_link
  direction own_lane() const override;
  bool hosts_room() const override { return is_host; }
  void raise(match_flag flag) override;
  float seconds_since_start_stamp() const override;
  void publish_run(const time_block& run) override;
  void post_fastest_time(float seconds) override;
  void disconnect() override;

  void on_update() override;

  /// This game's match is in a race whose boats are on the water and whose round is not over.
  bool race_running() const;
  /// The rival's run as their stream carried their boat down this game's strip, once their
  /// published run has been held against it.
  time_block rival_run_seen;

  /// The room's settings and the other boat have arrived and the race has been set up for them.
  bool match_begun() const { return match_started_; }

  /// Called by the messengers.
  services::room_client* room() const;
  void on_rival_data();
  /// The rival's run has arrived and made sense as a record: it is checked, and then taken or the
  /// round made void.
  void on_rival_run_published(const time_block& run);
  void on_rival_run();
  void on_messenger_spawned(photon_messenger& spawned);

 private:
  enum class wait_kind {
    none,
    peer_data,
    room_data,
    level_loaded,
    race_start,
    countdown_ready,
    run,
    race_over,
  };

  void bind_rooms(services::room_client& rooms);
  void unbind_rooms();
  void OnConnectedToMaster();
  void OnJoinedLobby();
  void OnJoinRandomFailed();
  void OnJoinRoomFailed();
  void OnCreatedRoom();
  void OnCreateRoomFailed();
  void OnJoinedRoom();
  void OnPlayerEnteredRoom(const services::room_player& player);
  void OnPlayerLeftRoom(const services::room_player& player);
  void OnLeftRoom();
  void OnRoomPropertiesUpdate(const services::properties& changed);
  void OnPlayerPropertiesUpdate(const services::room_player& player,
                                const services::properties& changed);
  void OnDisconnected(services::disconnect_cause cause);
  void OnObjectSpawned(const services::networked_object& spawned);
  void OnObjectDestroyed(int view_id);
  void OnStreamTick(const services::stream_tick& tick);

  void take_room_data(const services::property_value& value);
  void on_level_loaded(RaceManager& race);
  void on_race_start(RaceManager& race);
  void on_countdown_ready(RaceManager& race);
  void on_race_over(RaceManager& race);
  void try_load_match();
  void step_race(const services::properties& changed);
  static double wait_limit_seconds(wait_kind kind);
  void wait_for(wait_kind kind);
  void send_ticks();
  /// Takes the rival's published run once their stream has carried their boat over the finish
  /// too, unless the two disagree or the boat never comes.
  void judge_rival_run();
  void void_round(const std::string& why);
  /// Tells the room host whether this game takes the rival's published run.
  void tell_verdict(bool accepted);
  void reset_match();

  room_listeners listeners_;
  std::map<int, scene_object*> messenger_objects_;
  scene_object* messenger_root_ = nullptr;
  /// "DATA_room" as this game set it, when it is the host.
  bytes sent_room_data_;
  bool room_data_taken_ = false;
  bool match_loading_ = false;
  bool match_started_ = false;
  bool fastest_time_posted_ = false;
  /// How many of the room's race steps have been taken, in their order.
  std::size_t steps_taken_ = 0;
  wait_kind waiting_ = wait_kind::none;
  double wait_deadline_ = 0;  ///< Real seconds.
  double next_tick_time_ = 0;
  /// The rival's published run, while it waits for their boat to finish here.
  std::optional<time_block> pending_run_;
  double pending_deadline_ = 0;  ///< Real seconds.
};

}  // namespace kelvara
