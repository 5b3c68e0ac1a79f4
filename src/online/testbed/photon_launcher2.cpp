/*
 * Drives the test scene's connection, lobby and rooms, and turns the rooms' networked objects into
 * pooled pawns. `_async_state` allows one request at a time: a request sets it, and the rooms'
 * answer or an immediate refusal sets it back to `IDLE`. Connecting leads on to the lobby, and
 * joining a room spawns this player's pawn. Local and remote pawns pass through the same spawn and
 * destroy handlers, which keep `pawns_`, the pool and the race manager in step. `init` must run
 * before any pawn can be made.
 */
#include "online/testbed/photon_launcher2.h"

#include "engine/core/world.h"
#include "framework/launch_options.h"
#include "online/testbed/fake_race_manager.h"
#include "online/testbed/photon_boat.h"
#include "online/testbed/zu_save_fake.h"

namespace kelvara {
namespace {

constexpr vec3 spawn_position{0, 5, 0};

// The text has to match what `kvr_photon_pool::Instantiate` accepts, letter for letter; an empty
// name is refused there.
const char* pool_id_name(KVR_POOL_ID id) {
  switch (id) {
    case KVR_POOL_ID::BOAT:
      return "BOAT";
  }
  return "";
}

}  // namespace

photon_launcher2::~photon_launcher2() {
  unbind();
}

void photon_launcher2::init() {
  // `pool_` owns the pool, and the accessor is only a pointer to it. While the accessor is null,
  // spawned objects are ignored.
  pool_ = std::make_unique<kvr_photon_pool>();
  custom_photon_pool_accessor = pool_.get();
}

services::room_client* photon_launcher2::room() const {
  return game_rooms(rooms_override);
}

bool photon_launcher2::connected() const {
  return rooms_connected(room());
}

// The gate for every request on an open connection. A call made while another request is pending
// is dropped, not queued.
bool photon_launcher2::ready() const {
  return connected() && _async_state == PHOTON_ASYNC_STATE::IDLE;
}

void photon_launcher2::bind(services::room_client& rooms) {
  // Prevents double handlers, which would run each reaction twice for one event.
  if (listeners_.bound_to(rooms)) {
    return;
  }
  const auto keep = [this](auto& source, auto handler) { listeners_.keep(source, handler); };
  keep(rooms.on_connected_to_master, [this] { OnConnectedToMaster(); });
  keep(rooms.on_joined_lobby, [this] { OnJoinedLobby(); });
  keep(rooms.on_disconnected, [this](services::disconnect_cause cause) { OnDisconnected(cause); });
  keep(rooms.on_join_room_failed, [this] { OnJoinRoomFailed(); });
  keep(rooms.on_joined_room, [this] { OnJoinedRoom(); });
  keep(rooms.on_created_room, [this] { OnCreatedRoom(); });
  keep(rooms.on_create_room_failed, [this] { OnCreateRoomFailed(); });
  keep(rooms.on_left_room, [this] { OnLeftRoom(); });
  keep(rooms.on_player_entered_room,
       [this](const services::room_player&) { OnPlayerEnteredRoom(); });
  keep(rooms.on_room_list_update, [this](const std::vector<services::room_info>& rooms_listed) {
    EVENT_room_list_update.raise(rooms_listed);
  });
  keep(rooms.on_object_spawned,
       [this](const services::networked_object& spawned) { OnObjectSpawned(spawned); });
  keep(rooms.on_object_destroyed, [this](int view_id) { OnObjectDestroyed(view_id); });
  keep(rooms.on_player_properties_update,
       [this](const services::room_player& player, const services::properties& changed) {
         OnPlayerPropertiesUpdate(player, changed);
       });
}

void photon_launcher2::unbind() {
  listeners_.clear();
}

void photon_launcher2::connect() {
  services::room_client* rooms = room();
  if (rooms == nullptr) {
    log::warning("Photon: [MULTIPLAYER]: No connection to the match server.");
    // Raised even though nothing was connected, so that a menu showing "Connecting..." learns that
    // it won't happen.
    EVENT_disconnected.raise();
    return;
  }
  if (rooms->is_connected() || _async_state != PHOTON_ASYNC_STATE::IDLE) {
    return;
  }
  // Needed for each new connection, because `OnDisconnected` removes the listeners. It comes
  // before `connect` so that the answer finds them in place.
  bind(*rooms);
  _async_state = PHOTON_ASYNC_STATE::CONNECTING;
  log::message("Photon: [MULTIPLAYER]: Connecting.....");
  const std::string version = save != nullptr ? save->version_number : std::string{};
  if (!rooms->connect(engine::the<launch>().options.server, version)) {
    // A refused start brings no later answer, so the state is reset here; otherwise `connect`
    // would return early from then on.
    _async_state = PHOTON_ASYNC_STATE::IDLE;
    EVENT_disconnected.raise();
  }
}

void photon_launcher2::disconnect() {
  if (!ready()) {
    return;
  }
  // Stays in this state until `OnDisconnected`, which blocks further requests on the closing
  // connection.
  _async_state = PHOTON_ASYNC_STATE::DISCONNECTING;
  log::message("Photon: [MULTIPLAYER]: Disconnecting....");
  room()->disconnect();
}

void photon_launcher2::shut_down() {
  // Comes before the connection checks, so the pawns go back to the pool even when there is
  // nothing to disconnect.
  remove_pawns();
  services::room_client* rooms = room();
  if (rooms == nullptr || (!rooms->is_connected() && _async_state == PHOTON_ASYNC_STATE::IDLE)) {
    return;
  }
  // Also while connecting, which would otherwise become a connection that nobody sees. The
  // answer may never come when the connection was half made, so nothing waits for it.
  log::message("Photon: [MULTIPLAYER]: Disconnecting....");
  rooms->disconnect();
  _async_state = PHOTON_ASYNC_STATE::IDLE;
}

void photon_launcher2::join_lobby() {
  if (!ready()) {
    return;
  }
  _async_state = PHOTON_ASYNC_STATE::JOINING_LOBBY;
  if (!room()->join_lobby("")) {
    _async_state = PHOTON_ASYNC_STATE::IDLE;
  }
}

void photon_launcher2::join_room(const std::string& name) {
  if (!ready()) {
    return;
  }
  _async_state = PHOTON_ASYNC_STATE::JOINING_ROOM;
  if (!room()->join_room(name)) {
    // Reset before the event, so that a listener which tries another room at once finds `ready`
    // true.
    _async_state = PHOTON_ASYNC_STATE::IDLE;
    EVENT_join_failed.raise();
  }
}

void photon_launcher2::create_room(const std::string& passcode) {
  if (!ready()) {
    return;
  }
  _async_state = PHOTON_ASYNC_STATE::CREATING_ROOM;
  // The code stays out of the log: it is the room's only lock.
  log::message("VantorelNetwork.IsConnected! | Trying to Create/Join Room ****");
  // An empty passcode gives a listed room, while a code such as "12ab34cd" gives one that is
  // hidden and can be joined only by someone who knows the name.
  const services::room_options options{.max_players = maxPlayersPerRoom,
                                       .is_visible = passcode.empty()};
  if (!room()->create_room(passcode, options, "")) {
    OnCreateRoomFailed();
  }
}

void photon_launcher2::OnConnectedToMaster() {
  // Must precede `join_lobby` below, which does nothing unless the state is `IDLE`.
  _async_state = PHOTON_ASYNC_STATE::IDLE;
  log::message("Photon: [SUCCESS]: Connected to Vantorel Network....");
  if (save != nullptr) {
    room()->set_nick_name(save->username);
  }
  log::message("Photon: [SUCCESS]: Connected to master....");
  // Listeners run before the lobby is requested. If one of them starts a room request, the state
  // is no longer `IDLE` and the lobby step is skipped.
  EVENT_connected_to_master.raise();
  join_lobby();
}

void photon_launcher2::OnJoinedLobby() {
  _async_state = PHOTON_ASYNC_STATE::IDLE;
  log::message("Photon: [SUCCESS] Joined lobby.");
  EVENT_connected.raise();
}

void photon_launcher2::OnDisconnected(services::disconnect_cause cause) {
  _async_state = PHOTON_ASYNC_STATE::IDLE;
  // The pawns are returned here as well as in `OnLeftRoom`, so a lost connection leaves none
  // behind whether or not the rooms report leaving.
  remove_pawns();
  if (cause == services::disconnect_cause::disconnect_by_server_logic ||
      cause == services::disconnect_cause::disconnect_by_client_logic) {
    log::message("Photon: [MULTIPLAYER]: Disconnected from Vantorel Network.");
  } else {
    log::message("Photon: [ERROR]: Disconnected. Please check your Internet connection.");
  }
  // The game's own match may use the same connection next: it must not hear this scene's.
  unbind();
  // Raised last, with the state idle and the old listeners gone, so a listener may call `connect`
  // again. Raised any earlier, the new binding would be cleared by `unbind`.
  EVENT_disconnected.raise();
}

void photon_launcher2::OnJoinRoomFailed() {
  _async_state = PHOTON_ASYNC_STATE::IDLE;
  log::error("Photon: [ERROR] Joining room failed.");
  EVENT_join_failed.raise();
}

void photon_launcher2::OnJoinedRoom() {
  _async_state = PHOTON_ASYNC_STATE::IDLE;
  log::message("Photon: [SUCCESS] Joined room.");
  services::room_client& rooms = *room();
  const char* prefab = pool_id_name(photon_player_type);
  const int view_id = rooms.spawn(prefab, spawn_position, engine::no_rotation);
  // Zero means that no object was made. The joined event below is still raised, so the menu moves
  // on without a pawn.
  if (view_id != 0) {
    const std::optional<services::room_player> me = rooms.local_player();
    // The own pawn takes the same path as a remote one. Should the rooms report it too, the check
    // on `pawns_` drops the second report.
    OnObjectSpawned({.view_id = view_id,
                     .owner_actor = me ? me->actor_number : 0,
                     .prefab_name = prefab,
                     .position = spawn_position});
  }
  const std::optional<services::room_player> me = rooms.local_player();
  // With no local player known, the client counts as not being the master.
  EVENT_joined_room.raise(me && me->is_master_client);
}

void photon_launcher2::OnLeftRoom() {
  // The room's objects went with it; the pool has them back for the next room.
  remove_pawns();
}

void photon_launcher2::OnCreatedRoom() {
  _async_state = PHOTON_ASYNC_STATE::IDLE;
  log::message("Photon: [CREATED_ROOM] Player created room....");
}

// Also called directly by `create_room` when the request is refused at once, so both kinds of
// failure reset the state and raise one event.
void photon_launcher2::OnCreateRoomFailed() {
  _async_state = PHOTON_ASYNC_STATE::IDLE;
  log::error("Photon: [ERROR] Create room failed.");
  EVENT_create_failed.raise();
}

void photon_launcher2::OnPlayerEnteredRoom() {
  log::message("Photon: [ENTER_ROOM] Player entered room....");
  // The count includes this player: 1 means still waiting, 2 means the match can load.
  // `EVENT_player_entered` follows in both cases.
  if (room()->players().size() < 2) {
    log::message("Photon: [WAITING] Only one player... waiting for opponent....");
    EVENT_wait.raise();
  } else {
    log::message("Photon: [MATCH_MADE] Start game here....");
    EVENT_load_match.raise();
  }
  EVENT_player_entered.raise();
}

void photon_launcher2::OnObjectSpawned(const services::networked_object& spawned) {
  // One pawn per view id: a repeated report would otherwise lock a second pooled object for the
  // same pawn.
  if (pawns_.contains(spawned.view_id) || custom_photon_pool_accessor == nullptr) {
    return;
  }
  scene_object* instance = custom_photon_pool_accessor->Instantiate(
      spawned.prefab_name, spawned.position, spawned.rotation);
  if (instance == nullptr) {
    return;
  }
  auto* view = instance->get<photon_boat>();
  if (view == nullptr) {
    log::error("photon_launcher2: the pawn {} has no photon_boat.", spawned.prefab_name);
    // The pool locked the instance when it handed it out, so it has to be given back or it would
    // stay locked.
    custom_photon_pool_accessor->Destroy(*instance);
    return;
  }
  const std::optional<services::room_player> me = room()->local_player();
  // Filled in while the instance is still inactive, so the pawn already has its launcher and ids
  // when it wakes. The id from the rooms replaces the pool index that stood in for it.
  view->launcher = this;
  view->view_id = spawned.view_id;
  view->owner_actor = spawned.owner_actor;
  pawns_[spawned.view_id] = view;
  instance->set_active(true);
  engine::world::current().settle();
  // Comes after activation and `settle`, because it expects a placed, active pawn. Ownership is
  // decided by actor number: if this client is actor 2, a pawn owned by actor 1 is the rival's.
  view->OnPhotonInstantiate(spawned, me && me->actor_number == spawned.owner_actor);
}

// Ids that are not in the map are ignored, so a late report about a pawn that `remove_pawns`
// already returned does no harm.
void photon_launcher2::OnObjectDestroyed(int view_id) {
  const auto found = pawns_.find(view_id);
  if (found == pawns_.end()) {
    return;
  }
  // The pointer is taken before the erase, which invalidates `found`; the pawn itself lives on in
  // the pool.
  photon_boat* view = found->second;
  pawns_.erase(found);
  if (race_manager != nullptr) {
    // A slot is cleared only if it still points to this pawn, so one that has since been given to
    // another pawn is kept.
    if (race_manager->player_boat_instance == view->target_boat) {
      race_manager->player_boat_instance = nullptr;
    }
    if (race_manager->rival_boat_instance == view->target_boat) {
      race_manager->rival_boat_instance = nullptr;
    }
  }
  custom_photon_pool_accessor->Destroy(view->object());
}

void photon_launcher2::remove_pawns() {
  // Starts again from the first entry each time, because every call erases the entry it was given
  // and would invalidate a running iterator.
  while (!pawns_.empty()) {
    OnObjectDestroyed(pawns_.begin()->first);
  }
}

void photon_launcher2::OnPlayerPropertiesUpdate(const services::room_player& player,
                                                const services::properties& changed) {
  // A copy: a reaction may take a pawn away.
  const std::map<int, photon_boat*> pawns = pawns_;
  for (const auto& [view_id, view] : pawns) {
    view->OnPlayerPropertiesUpdate(player, changed);
  }
}

// Null for an unknown id. The pointer is good only while the pawn is in the room, since the pool
// may hand the same object out again under another id.
photon_boat* photon_launcher2::pawn(int view_id) const {
  const auto found = pawns_.find(view_id);
  return found != pawns_.end() ? found->second : nullptr;
}

}  // namespace kelvara
