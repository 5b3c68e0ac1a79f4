#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "protocol/backend.h"

namespace kelvara {

class zu_playfab;

/// The backend statistics that the game keeps.
enum class KVR_STATISTIC : std::int32_t {
  TEST_PLAYER_DRAG_TIME = 0,
  BEST_BOAT = 1,
};

/// One backend statistic, and how a game value is packed into the integer that the server
/// stores (the server puts larger integers first) and unpacked again.
struct zu_statistic_config {
  std::string playfab_statistic_id;
  std::string leaderboard_name;
  /// Decimal places kept.
  int decimal_shift_amount = 0;
  /// The top of an inverted scale.
  int ceiling = 0;
  /// Lower game values are better.
  bool is_inverted = false;
  /// Three decimals and " s" for times; empty for a plain number.
  std::string stat_display_template;
  float default_value = 0;
  std::string default_stat_display_string;
  /// Players who have no value yet are given the default.
  bool should_init = false;

  int to_playfab_int(float value) const;
  /// The inversion alone, without the shift.
  int to_playfab_int(int value) const;
  float from_playfab_int(int value) const;
  /// The value as a leaderboard shows it.
  std::string display(float value) const;
};

/// One decoded leaderboard row.
struct zu_leaderboard_entry {
  std::string display_name;
  /// The master player id.
  std::string player_id;
  float stat_value = 0;
  /// From 1.
  int position = 0;
  std::string pretty_stat_value;
};

/// The table of statistics, fixed for the life of the game.
struct kvr_playfab_statistic_config {
  static const std::map<KVR_STATISTIC, zu_statistic_config>& map();
  static const zu_statistic_config& of(KVR_STATISTIC statistic);

  static protocol::statistic_update pack_stat(KVR_STATISTIC statistic, float value);
  static zu_leaderboard_entry unpack_stat(KVR_STATISTIC statistic,
                                          const protocol::leaderboard_row& row);
  /// The updates that give a player every missing statistic its default; empty for none.
  static std::vector<protocol::statistic_update> missing_defaults(
      const std::vector<protocol::statistic_value>& statistics);
  /// Posts `missing_defaults` in one call, after every sign-in.
  static void post_defaults(
      zu_playfab& playfab, const std::optional<std::vector<protocol::statistic_value>>& statistics);
};

/// What a player who never picked a name is called: "KELVARA" plus the end of the player id.
std::string default_display_name(const std::string& player_id);

}  // namespace kelvara
