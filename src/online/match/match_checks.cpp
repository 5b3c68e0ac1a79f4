/*
 * Turns properties and byte records from the other player into typed values, or into nothing. The
 * property readers check the kind, and for bytes the size, while the record readers decode first
 * and then hold the numbers against the limits below. A value out of range drops its whole record;
 * only an overlong name is mended instead. Ticks are also encoded here, so that both directions of
 * the stream stay side by side.
 */
#include "online/match/match_checks.h"

#include <cmath>

namespace kelvara::match_checks {
namespace {

// The widest values that a run, a boat or a lake can hold.
constexpr float longest_run_seconds = 3600;
// Only time_0 may be negative: -0.05 passes there but would sink the run as time_60.
constexpr float earliest_reaction_seconds = -60;
constexpr float fastest_mph = 1000;
constexpr float highest_rpm = 30000;
constexpr float hours_a_day = 24;
constexpr float strongest_wind = 200;
// Ten full turns either way, so a direction need not be brought into 0 to 360 first.
constexpr float widest_degrees = 3600;
constexpr float coldest = -100;
constexpr float hottest = 200;

// Both ends are included, and NaN or an infinity fails whatever the limits are.
bool within(float value, float lowest, float highest) {
  return std::isfinite(value) && value >= lowest && value <= highest;
}

}  // namespace

std::optional<byte_view> bytes_of(const services::property_value& value, std::size_t most) {
  // get_if answers only for the exact kind held and does not convert: the number 1 is no flag, and
  // a flag is no number. Data of exactly `most` bytes still passes.
  const auto* data = std::get_if<bytes>(&value);
  if (data == nullptr || data->size() > most) {
    return std::nullopt;
  }
  return byte_view{*data};
}

std::optional<bool> flag_of(const services::property_value& value) {
  const auto* flag = std::get_if<bool>(&value);
  return flag != nullptr ? std::optional{*flag} : std::nullopt;
}

std::optional<std::int32_t> number_of(const services::property_value& value) {
  const auto* number = std::get_if<std::int32_t>(&value);
  return number != nullptr ? std::optional{*number} : std::nullopt;
}

std::optional<time_block> run_from(byte_view data) {
  std::optional<time_block> run = BYTES_timeblock_load(data);
  if (!run) {
    return std::nullopt;
  }
  const bool times_ok = within(run->time_0, earliest_reaction_seconds, longest_run_seconds) &&
                        within(run->time_60, 0, longest_run_seconds) &&
                        within(run->time_660, 0, longest_run_seconds) &&
                        within(run->time_875, 0, longest_run_seconds) &&
                        within(run->time_1000, 0, longest_run_seconds) &&
                        within(run->time_1320, 0, longest_run_seconds);
  const bool speeds_ok = within(run->speed_0, -fastest_mph, fastest_mph) &&
                         within(run->speed_60, -fastest_mph, fastest_mph) &&
                         within(run->speed_660, -fastest_mph, fastest_mph) &&
                         within(run->speed_875, -fastest_mph, fastest_mph) &&
                         within(run->speed_1000, -fastest_mph, fastest_mph) &&
                         within(run->speed_1320, -fastest_mph, fastest_mph);
  const bool rest_ok = within(run->total_package_time, -longest_run_seconds, longest_run_seconds) &&
                       within(run->dial_in_time, 0, longest_run_seconds) &&
                       within(run->delta, -longest_run_seconds, longest_run_seconds);
  if (!times_ok || !speeds_ok || !rest_ok) {
    return std::nullopt;
  }
  return run;
}

std::optional<network_player_settings_profile> settings_from(byte_view data) {
  std::optional<network_player_settings_profile> settings = BYTES_player_settings_load(data);
  if (settings && settings->username.size() > most_username_bytes) {
    // A long name is no reason to lose the other settings: of 70 bytes the first 64 stay.
    settings->username.resize(most_username_bytes);
  }
  return settings;
}

std::optional<network_room_settings_profile> room_from(byte_view data) {
  std::optional<network_room_settings_profile> room = BYTES_room_settings_load(data);
  if (!room) {
    return std::nullopt;
  }
  const tod_weather_settings& weather = room->tod_weather_settings;
  // The hour is cast because within compares floats; 0 and 24 both pass.
  const bool ok = within(static_cast<float>(weather.hour), 0, hours_a_day) &&
                  within(weather.static_time, 0, hours_a_day) &&
                  within(weather.headwind_speed, -strongest_wind, strongest_wind) &&
                  within(weather.headwind_direction, -widest_degrees, widest_degrees) &&
                  within(weather.temperature, coldest, hottest);
  if (!ok) {
    return std::nullopt;
  }
  return room;
}

bytes tick_bytes(const boat_tick& tick) {
  return encode_with([&tick](record_writer& writer) {
    // This order is the format. tick_from reads gear, rpm, throttle, speed and horn in the same
    // sequence, so a change here needs the same change there.
    writer(tick.gear, tick.rpm, tick.throttle, tick.speed, tick.horn);
  });
}

std::optional<boat_tick> tick_from(byte_view data) {
  auto tick = decode_with<boat_tick>(data, [](record_reader& reader, boat_tick& into) {
    const int gear = reader.next<int>();
    // Checked while still a plain int, before it becomes an enum value. The test relies on R being
    // the lowest gear and D_7 the highest, so a gear added outside them would be refused.
    if (gear < static_cast<int>(transmission_gear::R) ||
        gear > static_cast<int>(transmission_gear::D_7)) {
      throw record_error{"no such gear"};
    }
    into.gear = static_cast<transmission_gear>(gear);
    reader(into.rpm, into.throttle, into.speed, into.horn);
    if (!reader.at_end()) {
      throw record_error{"a tick is too long"};
    }
  });
  // The empty case is tested first, as the range checks read through tick.
  if (!tick || !within(tick->rpm, 0, highest_rpm) || !within(tick->throttle, -1, 1) ||
      !within(tick->speed, -fastest_mph, fastest_mph)) {
    return std::nullopt;
  }
  return tick;
}

}  // namespace kelvara::match_checks
