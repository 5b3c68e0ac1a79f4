#pragma once

#include <string>

#include "services/rooms/room_client.h"

namespace kelvara {

/// The lobby menu's side of a match: the handlers that `zu_photon::init` binds its events to.
/// `menu_multiplayer` implements it and sets itself as `zu_photon::lobby`.
///
/// The match client itself takes the room's data, starts the race and steps it through the
/// room's flags, and it ends a match that stalls or breaks with a message. The lobby reacts with
/// its pages and messages only.
class match_lobby {
 public:
  virtual ~match_lobby() = default;

  /// This player is alone in the room.
  virtual void EVENT_wait() = 0;
  virtual void EVENT_join_room_failed() = 0;
  /// Creating a private room failed.
  virtual void EVENT_master_connect_failed() = 0;
  virtual void EVENT_OnRoomPropertiesUpdate(const services::properties& changed) = 0;
  /// The second player entered this player's room: the host makes and sets "DATA_room".
  virtual void EVENT_generate_room_network_settings() = 0;
  virtual void EVENT_OnPlayerLeftRoom(const services::room_player& player) = 0;
  virtual void EVENT_OnLeftRoom() = 0;
  virtual void EVENT_unexpected_disconnected() = 0;
  /// The other player is new to the game: this player earns the invite reward, 10 gems, with a
  /// message. Called at most once a match, however often the other's settings arrive.
  virtual void redeem_promo();
  /// The match cannot go on before its race has begun, for the reason in `why` (the other boat
  /// could not be read, the opponent stopped answering...). A lobby that has no word of its own
  /// for it treats it as a lost connection.
  virtual void EVENT_match_abandoned(const std::string& why) {
    (void)why;
    EVENT_unexpected_disconnected();
  }
};

}  // namespace kelvara
