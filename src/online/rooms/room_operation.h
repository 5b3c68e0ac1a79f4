#pragma once

namespace kelvara {

/// The pending operation of a room connection; every operation starts only from `IDLE`, and each
/// answer returns to it.
enum class PHOTON_BUFFER_STATE {
  IDLE = 0,
  CONNECTING = 1,
  DISCONNECTING = 2,
  JOINING_ROOM = 3,
  CREATING_ROOM = 4,
  JOINING_LOBBY = 5,
};

}  // namespace kelvara
