#pragma once

#include <string>

#include "framework/prelude.h"
#include "services/rooms/room_client.h"

namespace kelvara {

/// The keys of the room's shared steps.
namespace PHOTON_game_room {
inline const std::string DATA_room = "DATA_room";
inline const std::string SYNC_level_loaded = "SYNC_level_loaded";
inline const std::string SYNC_race_start = "SYNC_race_start";
inline const std::string SYNC_countdown_ready = "SYNC_countdown_ready";
inline const std::string SYNC_race_over = "SYNC_race_over";
}  // namespace PHOTON_game_room

/// The match client: finds or makes a room for two and steps both players through a race. This
/// is only the part that the lobby calls; without a room service it stays offline and does nothing.
class zu_photon : public component {
 public:
  event<> EVENT_lobby_joined;
  event<> EVENT_load_match;

  bool is_ranked = false;
  bool is_private = false;
  std::string match_license = "ANY_LICENSE";

  /// There is a room service to reach.
  bool online() const { return false; }
  void MASTER_connect() {}
  void MASTER_disconnect() {}
  void ROOM_create(const std::string& /*passcode*/) {}
  void ROOM_join(const std::string& /*room_name*/) {}
  void set_room_prop(const std::string& /*key*/, const services::property_value& /*value*/) {}
};

}  // namespace kelvara
