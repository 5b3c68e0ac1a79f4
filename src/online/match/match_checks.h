#pragma once

#include <optional>
#include <string>

#include "racing/time_block.h"
#include "saves/records/match_records.h"
#include "services/rooms/room_client.h"
#include "simulation/engine/transmission.h"

// The other player is a stranger: everything they publish or stream is checked for its kind, its
// size and its range before the game takes it.
namespace kelvara::match_checks {

/// Byte caps of each published record, far above what a sound one needs.
inline constexpr std::size_t most_boat_bytes = 256 * 1024;
inline constexpr std::size_t most_record_bytes = 4 * 1024;
/// A longer name is cut to this many bytes.
inline constexpr std::size_t most_username_bytes = 64;

/// The bytes of a property, if it holds bytes no longer than `most`.
std::optional<byte_view> bytes_of(const services::property_value& value, std::size_t most);
/// The flag of a property, if it holds one.
std::optional<bool> flag_of(const services::property_value& value);
std::optional<std::int32_t> number_of(const services::property_value& value);

/// Nothing for a run whose times or speeds are not finite or cannot be a boat's.
std::optional<time_block> run_from(byte_view data);
std::optional<network_player_settings_profile> settings_from(byte_view data);
/// Nothing for weather out of its ranges. The level is checked by the race.
std::optional<network_room_settings_profile> room_from(byte_view data);

/// One tick of the messenger's stream.
struct boat_tick {
  transmission_gear gear = transmission_gear::N;
  float rpm = 0;
  float throttle = 0;
  float speed = 0;  ///< Miles per hour.
  bool horn = false;
};
bytes tick_bytes(const boat_tick& tick);
std::optional<boat_tick> tick_from(byte_view data);

}  // namespace kelvara::match_checks
