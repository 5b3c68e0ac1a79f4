#pragma once

#include "online/rooms/room_operation.h"

namespace kelvara {

/// The networked objects that the test scene's pool can make, by their exact names.
enum class KVR_POOL_ID {
  BOAT = 0,
};

/// Player properties of the test scene; only "BOAT_FILE" is published.
struct KVR_PHOTON_PLAYER_PROPERTY_KEY {
  static constexpr const char* BOAT_FILE = "BOAT_FILE";
  static constexpr const char* SETTING_FILE = "SETTING_FILE";
};

/// The pending operation of the test scene's connection: the same steps as the match's.
using PHOTON_ASYNC_STATE = PHOTON_BUFFER_STATE;

enum class MULTIPLAYER_MODE {
  PRIVATE = 0,
  PUBLIC = 1,
};

/// The page that the test scene's lobby menu shows.
enum class MENU_MULTIPLAYER_STATE {
  NONE = 0,
  STATUS = 1,
  HOST_OR_JOIN = 2,
  HOST_WAITING_FOR_PLAYER = 3,
  SELECT_ROOM = 4,
  JOIN_PRIVATE_ROOM = 5,
};

}  // namespace kelvara
