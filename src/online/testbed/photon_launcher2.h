#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/prelude.h"
#include "online/rooms/room_listeners.h"
#include "online/testbed/kvr_photon_pool.h"
#include "online/testbed/testbed_keys.h"

namespace kelvara {

class fake_race_manager;
class photon_boat;
struct zu_save_fake;

/// The test scene's connection to the rooms: connect, list, create and join rooms, and make each
/// player's pawn from the pool. Every operation but `connect` needs a connection and `IDLE`, and
/// is skipped without a word otherwise.
class photon_launcher2 : public component {
 public:
  static constexpr std::uint8_t maxPlayersPerRoom = 2;

  KVR_POOL_ID photon_player_type = KVR_POOL_ID::BOAT;

  event<> EVENT_connected;
  event<> EVENT_disconnected;
  event<> EVENT_join_failed;
  /// Making a room was refused or failed; the failure is also logged.
  event<> EVENT_create_failed;
  event<> EVENT_load_match;
  event<> EVENT_wait;
  // For the lobby menu.
  event<> EVENT_connected_to_master;
  /// Whether this client is the room's master client.
  event<bool> EVENT_joined_room;
  event<> EVENT_player_entered;
  event<const std::vector<services::room_info>&> EVENT_room_list_update;

  PHOTON_ASYNC_STATE _async_state = PHOTON_ASYNC_STATE::IDLE;
  kvr_photon_pool* custom_photon_pool_accessor = nullptr;

  /// The fake save and the pawn holder, set by the root.
  zu_save_fake* save = nullptr;
  fake_race_manager* race_manager = nullptr;
  /// The rooms to use instead of the game's connection, when set.
  services::room_client* rooms_override = nullptr;

  ~photon_launcher2() override;

  /// Installs a new pool for the pawns.
  void init();

  void connect();
  void disconnect();
  void join_lobby();
  void join_room(const std::string& name);
  void create_room(const std::string& passcode);
  /// Leaving the scene: gives back the pawns and ends the connection, whatever is pending.
  void shut_down();

  /// The rooms: the override, else the game's connection; null offline.
  services::room_client* room() const;
  bool connected() const;
  /// The pawn of a networked object, or null.
  photon_boat* pawn(int view_id) const;
  std::size_t pawn_count() const { return pawns_.size(); }

 private:
  void bind(services::room_client& rooms);
  void unbind();
  bool ready() const;

  void OnConnectedToMaster();
  void OnJoinedLobby();
  void OnDisconnected(services::disconnect_cause cause);
  void OnJoinRoomFailed();
  void OnJoinedRoom();
  void OnLeftRoom();
  void OnCreatedRoom();
  void OnCreateRoomFailed();
  void OnPlayerEnteredRoom();
  void OnObjectSpawned(const services::networked_object& spawned);
  void OnObjectDestroyed(int view_id);
  void OnPlayerPropertiesUpdate(const services::room_player& player,
                                const services::properties& changed);
  void remove_pawns();

  std::unique_ptr<kvr_photon_pool> pool_;
  room_listeners listeners_;
  std::map<int, photon_boat*> pawns_;
};

}  // namespace kelvara
