#pragma once

#include "racing/time_block.h"
#include "saves/records/record_stream.h"
#include "simulation/weather/tod_weather_settings.h"

// What the two players of a match send each other, boats aside. The bytes come from a stranger: a
// loader gives nothing unless all of the record is there and makes sense.
namespace kelvara {

struct network_player_settings_profile {
  direction boat_direction = direction::east;
  std::string username;
  bool promo_redeemed = false;

  direction opposite_direction() const { return opposite(boat_direction); }
};

struct network_room_settings_profile {
  std::string level_id;
  kelvara::tod_weather_settings tod_weather_settings;
};

bytes BYTES_player_settings_save(const network_player_settings_profile& profile);
std::optional<network_player_settings_profile> BYTES_player_settings_load(byte_view data);

/// The 875-foot split and the two final times stay behind.
bytes BYTES_timeblock_save(const time_block& block);
std::optional<time_block> BYTES_timeblock_load(byte_view data);

bytes BYTES_room_settings_save(const network_room_settings_profile& profile);
std::optional<network_room_settings_profile> BYTES_room_settings_load(byte_view data);

}  // namespace kelvara
