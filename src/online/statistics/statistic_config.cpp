/*
 * Converts game statistics to the whole numbers the backend stores, and leaderboard rows back to
 * values and text. The table in map() gives each statistic its id, scale, direction and default;
 * pack_stat() and unpack_stat() look up the row and apply it. For an inverted statistic the stored
 * number is the ceiling minus the value, so a shorter time gives a higher score.
 * missing_defaults() uses the same packing for statistics a player does not have yet.
 */
#include "online/statistics/statistic_config.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/core.h>

namespace kelvara {
namespace {

/// 10 to the power, in 32-bit float as the backend's encoding is defined.
float decimal_scale(int shift) {
  float scale = 1;
  for (int i = 0; i < shift; ++i) {
    scale *= 10;
  }
  return scale;
}

/// Rounds halves to the even neighbour, and keeps the result inside an int.
int round_to_int(float value) {
  const float rounded = std::nearbyint(value);
  constexpr float highest = 2147483520.0f;  // the largest float below 2^31
  // Written as a negated "greater than" so that NaN, for which every ordered comparison is false,
  // lands here as well and becomes 0. Casting an out-of-range float to int would be undefined.
  if (!(rounded > -highest)) {
    return std::isnan(rounded) ? 0 : std::numeric_limits<int>::min();
  }
  if (rounded > highest) {
    return std::numeric_limits<int>::max();
  }
  return static_cast<int>(rounded);
}

}  // namespace

int zu_statistic_config::to_playfab_int(float value) const {
  // Scaled and rounded first, then passed to the int overload for inversion. A drag time of 12.345
  // s becomes 12345, then 1000000 - 12345 = 987655.
  return to_playfab_int(round_to_int(value * decimal_scale(decimal_shift_amount)));
}

int zu_statistic_config::to_playfab_int(int value) const {
  if (!is_inverted) {
    return value;
  }
  // Subtracted in 64 bits because a very negative value would overflow an int. The result is held
  // between 0 and the ceiling: 1200 s gives 1000000 - 1200000, which is stored as 0.
  const long long inverted = static_cast<long long>(ceiling) - value;
  return inverted < 0 ? 0 : static_cast<int>(std::min<long long>(inverted, ceiling));
}

// Undoes the steps in reverse order: 987655 becomes 12345, then 12.345. Values that were held at a
// limit do not come back as they were.
float zu_statistic_config::from_playfab_int(int value) const {
  float x = static_cast<float>(value);
  if (is_inverted) {
    x = static_cast<float>(ceiling) - x;
  }
  return x / decimal_scale(decimal_shift_amount);
}

std::string zu_statistic_config::display(float value) const {
  if (stat_display_template.empty()) {
    // std::lround takes halves away from zero, so 2.5 shows as 3, while the packing above rounds
    // it to 2.
    return fmt::format("{}", static_cast<long long>(std::lround(value)));
  }
  return fmt::format(fmt::runtime(stat_display_template), value);
}

const std::map<KVR_STATISTIC, zu_statistic_config>& kvr_playfab_statistic_config::map() {
  // Built once, on the first call, so references into it stay good for the rest of the run.
  static const std::map<KVR_STATISTIC, zu_statistic_config> table{
      {KVR_STATISTIC::TEST_PLAYER_DRAG_TIME,
       {.playfab_statistic_id = std::string(protocol::fastest_times_statistic),
        .leaderboard_name = "GLOBAL FASTEST TIMES",
        .decimal_shift_amount = 3,
        .ceiling = 1000000,
        .is_inverted = true,
        .stat_display_template = "{:.3f} s",
        .default_value = 1000,
        .default_stat_display_string = "--",
        .should_init = true}},
      {KVR_STATISTIC::BEST_BOAT,
       {.playfab_statistic_id = std::string(protocol::boat_show_statistic),
        .leaderboard_name = {},
        .decimal_shift_amount = 0,
        .ceiling = 0,
        .is_inverted = false,
        .stat_display_template = {},
        .default_value = 0,
        .default_stat_display_string = {},
        .should_init = false}},
  };
  return table;
}

const zu_statistic_config& kvr_playfab_statistic_config::of(KVR_STATISTIC statistic) {
  // Throws std::out_of_range for a statistic without a row in the table, so a new one needs its
  // row before use.
  return map().at(statistic);
}

protocol::statistic_update kvr_playfab_statistic_config::pack_stat(KVR_STATISTIC statistic,
                                                                   float value) {
  const zu_statistic_config& config = of(statistic);
  return {config.playfab_statistic_id, config.to_playfab_int(value)};
}

zu_leaderboard_entry kvr_playfab_statistic_config::unpack_stat(
    KVR_STATISTIC statistic, const protocol::leaderboard_row& row) {
  const zu_statistic_config& config = of(statistic);
  zu_leaderboard_entry entry;
  const bool named = row.display_name && !row.display_name->empty();
  entry.display_name = named ? *row.display_name : default_display_name(row.player_id);
  entry.player_id = row.player_id;
  // Turns the row's position into a rank: position 0 is shown as 1.
  entry.position = row.position + 1;
  entry.stat_value = config.from_playfab_int(row.stat_value);
  // Exact comparison works for the drag time because its default survives the round trip: 1000 s
  // packs to 0, and 0 unpacks to 1000, shown as "--".
  entry.pretty_stat_value = entry.stat_value == config.default_value
                                ? config.default_stat_display_string
                                : config.display(entry.stat_value);
  return entry;
}

std::vector<protocol::statistic_update> kvr_playfab_statistic_config::missing_defaults(
    const std::vector<protocol::statistic_value>& statistics) {
  std::vector<protocol::statistic_update> updates;
  for (const auto& [statistic, config] : map()) {
    if (!config.should_init) {
      continue;
    }
    const bool present =
        std::any_of(statistics.begin(), statistics.end(), [&config = config](const auto& value) {
          return value.statistic_name == config.playfab_statistic_id;
        });
    if (!present) {
      updates.push_back(pack_stat(statistic, config.default_value));
    }
  }
  return updates;
}

std::string default_display_name(const std::string& player_id) {
  constexpr std::size_t shown = 4;
  // An id of four characters or fewer is used whole; without the check the unsigned subtraction
  // would wrap and substr would throw. "ab12cd34" gives "KELVARAcd34".
  return "KELVARA" +
         (player_id.size() > shown ? player_id.substr(player_id.size() - shown) : player_id);
}

}  // namespace kelvara
