/*
 * Starts a player's match data with a blank boat profile instead of a null pointer, and copies
 * only the fields that a result keeps.
 */
#include "online/match/photon_data.h"

#include "boat_model/boat_profile.h"

namespace kelvara {

PHOTON_DATA_game_player::PHOTON_DATA_game_player()
    : boat_profile(std::make_shared<kelvara::boat_profile>()) {}

PHOTON_DATA_game_player PHOTON_DATA_game_player::copy() const {
  PHOTON_DATA_game_player kept;
  kept.player_settings_profile = player_settings_profile;
  kept.time_block = time_block;
  kept.velocity = velocity;
  kept.horn_toggle = horn_toggle;
  return kept;
}

}  // namespace kelvara
