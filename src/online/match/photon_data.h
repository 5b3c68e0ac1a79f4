#pragma once

#include <memory>

#include "racing/time_block.h"
#include "saves/records/match_records.h"
#include "simulation/engine/transmission.h"

namespace kelvara {

class boat_profile;

/// One player's side of a match: what they published, and the latest of their boat's stream.
struct PHOTON_DATA_game_player {
  PHOTON_DATA_game_player();

  /// Empty until "DATA_boat" has arrived.
  std::shared_ptr<kelvara::boat_profile> boat_profile;
  network_player_settings_profile player_settings_profile;
  kelvara::time_block time_block;
  float velocity = 0;  ///< Miles per hour.
  float rpm = 0;
  float throttle = 0;
  /// Set by the horn button, cleared once a tick has carried it.
  bool horn_toggle = false;
  transmission_gear gear = transmission_gear::N;

  /// The result that the race keeps: settings, run, speed and horn, without the boat.
  PHOTON_DATA_game_player copy() const;
};

}  // namespace kelvara
