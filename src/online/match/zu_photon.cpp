// Connecting, matchmaking and the rooms' callbacks.

#include "online/match/zu_photon.h"

#include <algorithm>

#include "engine/core/world.h"
#include "framework/launch_options.h"
#include "framework/zu.h"
#include "online/backend/online_backend.h"
#include "online/match/match_checks.h"
#include "online/match/match_lobby.h"
#include "online/match/photon_messenger.h"
#include "online/match/photon_transform_view.h"
#include "racing/race/race_manager.h"
#include "saves/zu_save.h"
#include "simulation/boat/boat.h"

namespace kelvara {
namespace {

/// Ranked players meet within this many points either way.
constexpr int rating_reach = 1000;
constexpr vec3 spawn_position{0, 5, 0};

}  // namespace

services::room_client* zu_photon::room() const {
  return game_rooms();
}

// The join and create calls use room() without a null check once this is true, so it has to be
// false when there is no client.
bool zu_photon::connected() const {
  return rooms_connected(room());
}

void zu_photon::init() {
  // The instance is looked up when the event is raised, so the race manager need not exist yet
  // when init() runs, but must by then.
  EVENT_load_match.listen([] { RaceManager::instance->NETWORK_start_match(); });
  // These relays look at `lobby` each time they run, so it may be set, replaced or cleared after
  // init(); without one the event is dropped.
  EVENT_wait.listen([this] {
    if (lobby != nullptr) {
      lobby->EVENT_wait();
    }
  });
  EVENT_join_failed.listen([this] {
    if (lobby != nullptr) {
      lobby->EVENT_join_room_failed();
    }
  });
  // The lobby shows this through its handler for a failed connection, not through the one for a
  // failed join.
  EVENT_private_room_creation_failed.listen([this] {
    if (lobby != nullptr) {
      lobby->EVENT_master_connect_failed();
    }
  });
  EVENT_OnRoomPropertiesUpdate.listen([this](const services::properties& changed) {
    if (lobby != nullptr) {
      lobby->EVENT_OnRoomPropertiesUpdate(changed);
    }
  });
  EVENT_generate_room_network_settings.listen([this] {
    if (lobby != nullptr) {
      lobby->EVENT_generate_room_network_settings();
    }
  });
  EVENT_OnPlayerLeftRoom.listen([this](const services::room_player& player) {
    if (lobby != nullptr) {
      lobby->EVENT_OnPlayerLeftRoom(player);
    }
  });
  EVENT_OnLeftRoom.listen([this] {
    if (lobby != nullptr) {
      lobby->EVENT_OnLeftRoom();
    }
  });
  EVENT_unexpected_disconnected.listen([this] {
    if (lobby != nullptr) {
      lobby->EVENT_unexpected_disconnected();
    }
  });
  // The parent of every messenger; OnObjectSpawned() ignores spawns until it is set.
  messenger_root_ = &object().add_child("networked_objects");
}

void zu_photon::bind_rooms(services::room_client& rooms) {
  // MASTER_connect() calls this at each attempt. Binding the same client twice would run every
  // callback twice.
  if (listeners_.bound_to(rooms)) {
    return;
  }
  const auto keep = [this](auto& source, auto handler) { listeners_.keep(source, handler); };
  keep(rooms.on_connected_to_master, [this] { OnConnectedToMaster(); });
  keep(rooms.on_disconnected, [this](services::disconnect_cause cause) { OnDisconnected(cause); });
  keep(rooms.on_joined_lobby, [this] { OnJoinedLobby(); });
  keep(rooms.on_created_room, [this] { OnCreatedRoom(); });
  keep(rooms.on_create_room_failed, [this] { OnCreateRoomFailed(); });
  keep(rooms.on_joined_room, [this] { OnJoinedRoom(); });
  keep(rooms.on_join_room_failed, [this] { OnJoinRoomFailed(); });
  keep(rooms.on_join_random_failed, [this] { OnJoinRandomFailed(); });
  keep(rooms.on_left_room, [this] { OnLeftRoom(); });
  keep(rooms.on_player_entered_room,
       [this](const services::room_player& player) { OnPlayerEnteredRoom(player); });
  keep(rooms.on_player_left_room,
       [this](const services::room_player& player) { OnPlayerLeftRoom(player); });
  keep(rooms.on_room_properties_update,
       [this](const services::properties& changed) { OnRoomPropertiesUpdate(changed); });
  keep(rooms.on_player_properties_update,
       [this](const services::room_player& player, const services::properties& changed) {
         OnPlayerPropertiesUpdate(player, changed);
       });
  keep(rooms.on_object_spawned,
       [this](const services::networked_object& spawned) { OnObjectSpawned(spawned); });
  keep(rooms.on_object_destroyed, [this](int view_id) { OnObjectDestroyed(view_id); });
  keep(rooms.on_stream_tick, [this](const services::stream_tick& tick) { OnStreamTick(tick); });
}

void zu_photon::unbind_rooms() {
  listeners_.clear();
}

zu_photon::~zu_photon() {
  // The handlers hold `this`, so they must be gone before the object is.
  unbind_rooms();
}

// Starts a chain that the callbacks carry on: OnConnectedToMaster() goes to the lobby for a
// private match and to SQLROOM_join() for a public one. _async_state marks the request under way
// and keeps others from starting until its answer sets it back to IDLE.
void zu_photon::MASTER_connect() {
  services::room_client* rooms = room();
  if (RaceManager::instance != nullptr) {
    RaceManager::instance->network_race_ended = false;
  }
  if (rooms == nullptr) {
    // Offline: the lobby says so at once instead of waiting on its connecting page.
    log::warning("Photon: [MULTIPLAYER]: No connection to the match server.");
    EVENT_unexpected_disconnected.raise();
    return;
  }
  if (rooms->is_connected() || _async_state != PHOTON_BUFFER_STATE::IDLE) {
    return;
  }
  // Bound before connect(), so that no callback is missed however soon it comes. OnDisconnected()
  // unbinds, which is why each new connection binds again.
  bind_rooms(*rooms);
  reset_match();
  _async_state = PHOTON_BUFFER_STATE::CONNECTING;
  log::message("Photon: [MULTIPLAYER]: Connecting.....");
  // The whole version ("2.6"): the rooms keep apart games whose records may differ.
  const std::string version = fmt::format("{}", zu::core->save->version_number);
  // The room host knows the player by the account signed in to the backend: only then can a race
  // post its times.
  const services::backend_service* backend = online_backend();
  rooms->set_session_ticket(backend != nullptr ? backend->session_ticket() : std::string{});
  if (!rooms->connect(room_server(engine::the<launch>().options.server), version)) {
    // An attempt that did not start is settled here. If the state stayed at CONNECTING, every
    // later request would be turned away.
    _async_state = PHOTON_BUFFER_STATE::IDLE;
    EVENT_unexpected_disconnected.raise();
  }
}

void zu_photon::MASTER_disconnect() {
  services::room_client* rooms = room();
  // Done before the early return below, so that a pending wait and the lobby's listeners go even
  // when there is no connection to close.
  waiting_ = wait_kind::none;
  // What a host or join press meant is over with the connection: a connection made later must
  // not open a room for it.
  EVENT_lobby_joined.clear();
  // An attempt under way does not count as connected yet, but has to be called off too.
  const bool connecting = _async_state == PHOTON_BUFFER_STATE::CONNECTING;
  if (rooms == nullptr || (!rooms->is_connected() && !connecting)) {
    return;
  }
  _async_state = PHOTON_BUFFER_STATE::DISCONNECTING;
  log::warning("Photon: [MULTIPLAYER]: Disconnecting....");
  rooms->leave_room();
  rooms->leave_lobby();
  rooms->disconnect();
}

void zu_photon::LOBBY_join() {
  services::room_client* rooms = room();
  // Like the other requests, this one is dropped without an event when another is still running.
  if (!connected() || _async_state != PHOTON_BUFFER_STATE::IDLE) {
    return;
  }
  _async_state = PHOTON_BUFFER_STATE::JOINING_LOBBY;
  if (!rooms->join_lobby("")) {
    _async_state = PHOTON_BUFFER_STATE::IDLE;
  }
}

zu_photon::rating_window zu_photon::window_for(int network_rp) {
  // The floor of 1 keeps unranked rooms, whose rank is 0, and matched rooms, whose rank is -1, out
  // of the window.
  const int lo = std::max(network_rp - rating_reach, 1);
  // A window cut off at the bottom is widened at the top: 2500 points give 1500 to 3500, while 300
  // points give 1 to 2001 instead of 1 to 1300.
  return {lo, std::max(lo + 2 * rating_reach, network_rp + rating_reach)};
}

std::string zu_photon::sql_filter(bool ranked, int network_rp, const std::string& license) {
  if (!ranked) {
    return fmt::format("C0 = 0 AND C1 = '{}';C0 = 0;", license);
  }
  const rating_window window = window_for(network_rp);
  // The filters go from narrow to wide: a rank in the window with the same licence, then the
  // window alone, then any ranked room. The unranked chain above likewise drops the licence in its
  // second filter.
  return fmt::format("{0} > 0 AND {1} BETWEEN {2} AND {3} AND {4} = '{5}';", RANK_PROP_KEY,
                     RANK_PROP_KEY, window.lo, window.hi, LICENSE_PROP_KEY, license) +
         fmt::format("{0} > 0 AND {1} BETWEEN {2} AND {3};", RANK_PROP_KEY, RANK_PROP_KEY,
                     window.lo, window.hi) +
         "C0 > 0";
}

void zu_photon::SQLROOM_join() {
  is_host = false;
  if (!connected() || _async_state != PHOTON_BUFFER_STATE::IDLE) {
    return;
  }
  _async_state = PHOTON_BUFFER_STATE::JOINING_ROOM;
  const std::string filter = sql_filter(is_ranked, zu::core->save->network_rp, match_license);
  // False means that the request was not sent, so the failure is raised here. A search that runs
  // but finds no room ends in OnJoinRandomFailed(), which opens one instead.
  if (!room()->join_random_room(sql_lobby, filter, maxPlayersPerRoom)) {
    _async_state = PHOTON_BUFFER_STATE::IDLE;
    EVENT_join_failed.raise();
  }
}

void zu_photon::SQLROOM_create() {
  is_host = true;
  if (!connected() || _async_state != PHOTON_BUFFER_STATE::IDLE) {
    return;
  }
  _async_state = PHOTON_BUFFER_STATE::CREATING_ROOM;
  services::room_options options;
  options.max_players = maxPlayersPerRoom;
  // Rank 0 marks an unranked room, so a ranked host without points is entered with 1.
  const std::int32_t rank = is_ranked ? std::max(zu::core->save->network_rp, 1) : 0;
  options.custom_room_properties = {{RANK_PROP_KEY, rank}, {LICENSE_PROP_KEY, match_license}};
  // Both keys are listed for the lobby because sql_filter() selects rooms by them there.
  options.lobby_properties = {RANK_PROP_KEY, LICENSE_PROP_KEY};
  if (!room()->create_room("", options, sql_lobby)) {
    // A request that could not be sent ends the same way as one that the server refused, so both
    // reset the state and raise the same event.
    OnCreateRoomFailed();
  }
}

void zu_photon::ROOM_create(const std::string& passcode) {
  is_host = true;
  if (!connected() || _async_state != PHOTON_BUFFER_STATE::IDLE) {
    return;
  }
  _async_state = PHOTON_BUFFER_STATE::CREATING_ROOM;
  // The code is the room's only key, so it never reaches the log.
  log::message("VantorelNetwork.IsConnected! | Trying to Create/Join Room ****");
  services::room_options options;
  options.max_players = maxPlayersPerRoom;
  // The passcode serves as the room's name, so ROOM_join() needs the same text. A room with a
  // passcode is hidden; one without is listed.
  options.is_visible = passcode.empty();
  if (!room()->create_room(passcode, options, "")) {
    OnCreateRoomFailed();
  }
}

void zu_photon::ROOM_join(const std::string& room_name) {
  is_host = false;
  if (!connected() || _async_state != PHOTON_BUFFER_STATE::IDLE) {
    return;
  }
  _async_state = PHOTON_BUFFER_STATE::JOINING_ROOM;
  if (!room()->join_room(room_name)) {
    _async_state = PHOTON_BUFFER_STATE::IDLE;
    EVENT_join_failed.raise();
  }
}

void zu_photon::set_room_prop(const services::properties& table) {
  services::room_client* rooms = room();
  if (rooms == nullptr || !rooms->in_room()) {
    log::message("set_room_prop: no active rooms available");
    return;
  }
  // Keeps a copy of the room data that this game sent. A value that is not bytes is still sent
  // below, but no copy is kept.
  if (const auto found = table.find(PHOTON_game_room::DATA_room); found != table.end()) {
    if (const auto* data = std::get_if<bytes>(&found->second)) {
      sent_room_data_ = *data;
    }
  }
  rooms->set_room_properties(table);
}

void zu_photon::set_room_prop(const std::string& key, services::property_value value) {
  set_room_prop(services::properties{{key, std::move(value)}});
}

// True when every player that counts has the flag set; a missing key or a value that is no flag
// counts as not set. With nobody to check the answer is also true, as for a player alone in the
// room when `inclusive` is false, so it does not tell whether a rival is there.
bool zu_photon::check_all_player_prop(const std::string& key, bool inclusive) const {
  const services::room_client* rooms = room();
  if (rooms == nullptr) {
    return false;
  }
  for (const services::room_player& player : rooms->players()) {
    if (player.is_local && !inclusive) {
      continue;
    }
    const auto found = player.custom_properties.find(key);
    if (found == player.custom_properties.end() ||
        !match_checks::flag_of(found->second).value_or(false)) {
      return false;
    }
  }
  return true;
}

void zu_photon::sync_serverTime() {
  // Needs a room client. The stamp is kept here and sent as the same signed number; the conversion
  // keeps its 32 bits, and TIMER_getTimeSinceStamp() turns them back.
  timer_startTime = static_cast<std::int32_t>(room()->server_timestamp());
  set_room_prop(PHOTON_room::SYNC_server_time, timer_startTime);
}

float zu_photon::TIMER_getTimeSinceStamp() const {
  const services::room_client* rooms = room();
  if (rooms == nullptr) {
    return 0;
  }
  // The clock wraps: the difference of the 32-bit stamps is right across the wrap.
  const auto since = static_cast<std::int32_t>(rooms->server_timestamp() -
                                               static_cast<std::uint32_t>(timer_startTime));
  // A stamp taken 100 ms before the wrap and a clock that reads 1400 after it give 1.5 seconds. A
  // stamp ahead of the clock gives a negative time.
  return static_cast<float>(since) / 1000;
}

// The rooms' callbacks.

void zu_photon::OnConnectedToMaster() {
  // Must come first: LOBBY_join() and SQLROOM_join() do nothing unless the state is IDLE.
  _async_state = PHOTON_BUFFER_STATE::IDLE;
  room()->set_nick_name(zu::core->save->username);
  log::message("Photon: [SUCCESS]: Connected to master....");
  if (is_private) {
    LOBBY_join();
  } else {
    SQLROOM_join();
  }
}

void zu_photon::OnJoinedLobby() {
  // Set before the event is raised, so that a listener can create or join a room straight away.
  _async_state = PHOTON_BUFFER_STATE::IDLE;
  log::message("Photon: [SUCCESS] Joined lobby.");
  EVENT_lobby_joined.raise();
}

void zu_photon::OnJoinRandomFailed() {
  // SQLROOM_create() below would return at once in any other state. It also makes this player the
  // host.
  _async_state = PHOTON_BUFFER_STATE::IDLE;
  log::message("Photon: [WARNING] Failed to find matching SQL room. Creating a room...");
  SQLROOM_create();
}

void zu_photon::OnJoinRoomFailed() {
  _async_state = PHOTON_BUFFER_STATE::IDLE;
  log::message("Photon: [ERROR] Joining room failed.");
  EVENT_join_failed.raise();
}

void zu_photon::OnCreatedRoom() {
  // Nothing more happens here: the messenger and the wait for a rival belong to OnJoinedRoom().
  _async_state = PHOTON_BUFFER_STATE::IDLE;
  log::message("Photon: [CREATED_ROOM] Player created room....");
}

void zu_photon::OnCreateRoomFailed() {
  // Runs as the server's answer and also straight from SQLROOM_create() and ROOM_create(), so it
  // must not count on having been called by the client.
  _async_state = PHOTON_BUFFER_STATE::IDLE;
  log::error("Photon: [ERROR] Create room failed.");
  if (is_private) {
    EVENT_private_room_creation_failed.raise();
  } else {
    // Or the lobby would stay on its connecting page with nothing more to come.
    EVENT_join_failed.raise();
  }
}

void zu_photon::OnJoinedRoom() {
  _async_state = PHOTON_BUFFER_STATE::IDLE;
  log::message("Photon: [SUCCESS] Joined room.");
  services::room_client& rooms = *room();
  const int view_id =
      rooms.spawn(photon_messenger::prefab_name, spawn_position, engine::no_rotation);
  // A view id of 0 means that nothing was spawned. Otherwise the player's own messenger is set up
  // at once; should the client report the same spawn too, OnObjectSpawned() knows the id and
  // ignores it.
  if (view_id != 0) {
    const std::optional<services::room_player> me = rooms.local_player();
    OnObjectSpawned({.view_id = view_id,
                     .owner_actor = me ? me->actor_number : 0,
                     .prefab_name = photon_messenger::prefab_name,
                     .position = spawn_position});
  }
  // The second player to arrive finds the other one here and waits for their data. The first gets
  // EVENT_wait and goes on in OnPlayerEnteredRoom().
  if (rooms.players().size() > 1) {
    log::message("Photon: [MATCH_MADE] Start game here....");
    wait_for(wait_kind::peer_data);
  } else {
    log::message("Photon: [WAITING] Only one player... waiting for opponent....");
    EVENT_wait.raise();
  }
}

void zu_photon::OnPlayerEnteredRoom(const services::room_player& /*player*/) {
  log::message("Photon: [ENTER_ROOM] Player entered room....");
  services::room_client& rooms = *room();
  if (rooms.players().size() < 2) {
    log::message("Photon: [WAITING] Only one player... waiting for opponent....");
    EVENT_wait.raise();
    return;
  }
  log::message("Photon: [MATCH_MADE] Start game here....");
  // Only rooms made for matchmaking carry a rank; a private one is found by its name.
  if (!is_private) {
    // A rank that no filter asks for: the room is not matched again, whoever leaves it.
    set_room_prop(RANK_PROP_KEY, std::int32_t{-1});
  }
  // The wait is in place before the lobby is told, whatever it does in answer. The event is raised
  // here and not in OnJoinedRoom(), so the player who was in the room first makes the settings and
  // the newcomer receives them.
  wait_for(wait_kind::peer_data);
  EVENT_generate_room_network_settings.raise();
}

void zu_photon::OnPlayerLeftRoom(const services::room_player& player) {
  // The awaited data can no longer come from a player who has gone. The messengers are left to
  // OnObjectDestroyed() and OnLeftRoom().
  waiting_ = wait_kind::none;
  EVENT_OnPlayerLeftRoom.raise(player);
}

void zu_photon::OnLeftRoom() {
  // Runs for the client's callback and from OnDisconnected(). A second run finds no messengers and
  // null pointers, so it does no more than raise the event again.
  for (const auto& [view_id, shown] : messenger_objects_) {
    shown->destroy();
  }
  messenger_objects_.clear();
  // The boat points back at its messenger, so that link has to go with the messenger.
  if (PHOTON_rival != nullptr && PHOTON_rival->boat != nullptr) {
    PHOTON_rival->boat->photon = nullptr;
  }
  if (PHOTON_player != nullptr && PHOTON_player->boat != nullptr) {
    PHOTON_player->boat->photon = nullptr;
  }
  PHOTON_player = nullptr;
  PHOTON_rival = nullptr;
  EVENT_OnLeftRoom.raise();
}

void zu_photon::OnPlayerPropertiesUpdate(const services::room_player& player,
                                         const services::properties& changed) {
  // Only the rival's messenger reacts; the local one publishes.
  if (PHOTON_rival != nullptr) {
    PHOTON_rival->OnPlayerPropertiesUpdate(player, changed);
  }
}

void zu_photon::OnDisconnected(services::disconnect_cause cause) {
  // Whatever request was under way gets no other answer now, so the state is freed for the next
  // connection.
  _async_state = PHOTON_BUFFER_STATE::IDLE;
  waiting_ = wait_kind::none;
  log::warning("Photon: [DISCONNECTED] {}", static_cast<int>(cause));
  // The network test scene may use the same connection next: it must not drive the match.
  unbind_rooms();
  if (cause == services::disconnect_cause::disconnect_by_client_logic) {
    // This game let go: whoever did so has already seen to the screen.
    OnLeftRoom();
    return;
  }
  // Anything else, the server's own decision (its shutdown, or a drop) included, was not the
  // player's, who is told and taken to a screen that works.
  // Judged before the room is left: leaving it takes the player out of the race, after which
  // the loss would read as a failed attempt to join.
  RaceManager* race = RaceManager::instance;
  const bool in_match = match_started_ && race != nullptr && race->networked;
  if (in_match && !race->network_race_ended) {
    abandon_match("The connection to the match was lost.");
  }
  OnLeftRoom();
  // Outside a match the lobby learns of the loss here. During a race abandon_match() above has
  // dealt with it, and once the race has ended neither of them is called.
  if (!in_match) {
    EVENT_unexpected_disconnected.raise();
  }
}

void zu_photon::OnObjectSpawned(const services::networked_object& spawned) {
  // Skips other kinds of object, and a view id that is already shown, such as the player's own
  // after OnJoinedRoom().
  if (spawned.prefab_name != photon_messenger::prefab_name ||
      messenger_objects_.contains(spawned.view_id) || messenger_root_ == nullptr) {
    return;
  }
  const std::optional<services::room_player> me = room()->local_player();
  // Ownership goes by actor number; a spawn that does not match the local player is taken as the
  // rival's.
  const bool mine = me && me->actor_number == spawned.owner_actor;
  // One messenger a player: a second from the same side is not a second boat.
  if ((mine && PHOTON_player != nullptr) || (!mine && PHOTON_rival != nullptr)) {
    return;
  }
  // A builder set from outside takes the place of the default one; either must attach the
  // messenger beneath messenger_root_.
  photon_messenger& messenger = build_messenger ? build_messenger(*messenger_root_)
                                                : build_photon_messenger(*messenger_root_);
  // Kept by view id, so that OnObjectDestroyed() and OnLeftRoom() can find the object again.
  messenger_objects_[spawned.view_id] = &messenger.object();
  // Placed before OnPhotonInstantiate(), which therefore finds the object at its spawn position.
  messenger.object().set_position(spawned.position);
  messenger.OnPhotonInstantiate(spawned, mine);
}

void zu_photon::OnObjectDestroyed(int view_id) {
  const auto found = messenger_objects_.find(view_id);
  if (found == messenger_objects_.end()) {
    return;
  }
  photon_messenger* gone = found->second->get<photon_messenger>();
  // The boat and the two pointers let go of the messenger first, while it still exists; its object
  // is destroyed after that.
  if (gone != nullptr && gone->boat != nullptr) {
    gone->boat->photon = nullptr;
  }
  if (gone == PHOTON_rival) {
    PHOTON_rival = nullptr;
  }
  if (gone == PHOTON_player) {
    PHOTON_player = nullptr;
  }
  found->second->destroy();
  messenger_objects_.erase(found);
}

void zu_photon::OnStreamTick(const services::stream_tick& tick) {
  // Takes ticks of the rival's view alone; those that come before its messenger exists are
  // dropped, and the next tick brings a newer pose.
  if (PHOTON_rival == nullptr || tick.view_id != PHOTON_rival->view_id) {
    return;
  }
  // The signed difference stays right when the clock wraps. It can be slightly negative if the two
  // games' clocks disagree, so -20 ms is passed on as 0.02 seconds.
  const auto lag_ms = static_cast<std::int32_t>(room()->server_timestamp() - tick.sent_ms);
  PHOTON_rival->OnPhotonSerializeView(tick, static_cast<float>(std::abs(lag_ms)) / 1000);
}

// The new object belongs to `parent`, so the returned reference is good until that object is
// destroyed.
photon_messenger& build_photon_messenger(scene_object& parent) {
  scene_object& shown = parent.add_child(photon_messenger::prefab_name);
  auto& messenger = shown.add<photon_messenger>();
  // The view sits on the same object, and the messenger reaches it through this pointer. Its
  // target stays null here, so it sends and applies nothing until one is given.
  messenger.VIEW_transform = &shown.add<PhotonTransformViewTarget>();
  // World poses: the two strips lie alike in both games.
  messenger.VIEW_transform->m_UseLocal = false;
  // Called once both components are in place and linked, before the messenger is handed to the
  // caller.
  engine::world::current().settle();
  return messenger;
}

}  // namespace kelvara
