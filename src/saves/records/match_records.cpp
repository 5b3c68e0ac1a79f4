/*
 * Encodes and decodes what two players exchange around a match: player settings, a run's times and
 * the room's settings. Each public pair goes through `encode` and `decode`, which pick the
 * `transfer` overload by the record's type. A reader that meets missing or impossible data throws
 * inside `decode_with`, which drops the half-filled record; `decode` then logs a warning and gives
 * nothing.
 */
#include "saves/records/match_records.h"

#include "engine/core/log.h"

namespace kelvara {
namespace {

/// An enumeration whose values run from 0 to `last`.
template <typename Stream, typename Enum>
void transfer_enum(Stream& stream, Enum& value, std::remove_const_t<Enum> last) {
  // The value is stored as a plain int, so a reader may get any number. The check follows the read
  // and refuses negatives as well as values past `last`; a writer skips it and sends what it has.
  stream(value);
  if (Stream::reading && (value < Enum{} || value > last)) {
    throw record_error{"an enumeration is out of range"};
  }
}

void transfer(auto& stream, maybe_const<network_player_settings_profile> auto& settings) {
  transfer_enum(stream, settings.boat_direction, direction::west);
  stream(settings.username, settings.promo_redeemed);
}

// Not the layout that event files use for the same type: fields are left out here, and they keep
// their defaults after a load. The two overloads can share a name because each is local to its own
// source file.
void transfer(auto& stream, maybe_const<time_block> auto& run) {
  transfer_enum(stream, run.race_mode, race_mode::circuit_outshore);
  stream(run.time_0, run.time_60, run.time_660, run.time_1000, run.time_1320);
  stream(run.speed_0, run.speed_60, run.speed_660, run.speed_1000, run.speed_1320);
  stream(run.total_package_time, run.dial_in_time);
  stream(run.disqualified, run.disqualified_forced, run.won_round, run.delta);
}

void transfer(auto& stream, maybe_const<network_room_settings_profile> auto& room) {
  auto& weather = room.tod_weather_settings;
  stream(room.level_id);
  stream(weather.use_device_time, weather.use_static_time, weather.static_time, weather.hour);
  stream(weather.disable_lens_flare, weather.randomize_weather, weather.use_device_time);
  transfer_enum(stream, weather.rain_type, engine::rain_type::heavy);
  transfer_enum(stream, weather.cloud_type, engine::cloud_type::overcast);
  transfer_enum(stream, weather.atomsphere_type, engine::atmosphere_type::fog);
  stream(weather.headwind_speed, weather.headwind_direction, weather.temperature);
}

bytes encode(const auto& record) {
  return encode_with([&record](record_writer& writer) { transfer(writer, record); });
}

template <typename Record>
std::optional<Record> decode(byte_view data) {
  auto record = decode_with<Record>(data, [](auto& reader, auto& into) { transfer(reader, into); });
  if (!record) {
    // The same text is logged for all three kinds of record, so it does not tell which one failed.
    engine::log::warning("Error loading temp.pb");
  }
  return record;
}

}  // namespace

// For the username "Ann" this gives nine bytes: four for the direction, one for the text's length,
// three for its letters and one for the promo flag.
bytes BYTES_player_settings_save(const network_player_settings_profile& profile) {
  return encode(profile);
}

std::optional<network_player_settings_profile> BYTES_player_settings_load(byte_view data) {
  return decode<network_player_settings_profile>(data);
}

bytes BYTES_timeblock_save(const time_block& block) {
  return encode(block);
}

std::optional<time_block> BYTES_timeblock_load(byte_view data) {
  return decode<time_block>(data);
}

bytes BYTES_room_settings_save(const network_room_settings_profile& profile) {
  return encode(profile);
}

std::optional<network_room_settings_profile> BYTES_room_settings_load(byte_view data) {
  return decode<network_room_settings_profile>(data);
}

}  // namespace kelvara
