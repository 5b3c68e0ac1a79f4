/*
 * Keeps a leaderboard's paging arithmetic apart from its widgets: each page taken fixes the offset
 * from which the pages before and after are worked out.
 */
#include "online/leaderboard/leaderboard_page.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

namespace kelvara {

void leaderboard_page::clear() {
  row_count = 0;
  player_rank_index = -1;
}

void leaderboard_page::take(std::span<const int> positions, std::span<const std::string> player_ids,
                            std::string_view own_player_id) {
  row_count = static_cast<int>(positions.size());
  player_rank_index = -1;
  for (int i = 0; i < std::ssize(player_ids); ++i) {
    if (!own_player_id.empty() && player_ids[i] == own_player_id) {
      player_rank_index = i;
    }
  }
  // The offset follows the ranks received, since a page around the player can start anywhere:
  // ranks 26 to 50 give offset 25, previous 0 and next 50. An empty page keeps the old offset.
  if (!positions.empty()) {
    offset = positions.front() - 1;
  }
}

int leaderboard_page::prev_offset() const {
  return std::max(0, offset - num_records_to_fetch);
}

std::string reset_countdown(double seconds) {
  // 93784.9 becomes 93784, shown as "1 day 02:03:04"; negative time counts as zero.
  const auto total = static_cast<std::int64_t>(std::floor(std::max(seconds, 0.0)));
  const std::int64_t days = total / 86400;
  const std::string days_part =
      days == 0 ? std::string() : fmt::format("{} {} ", days, days == 1 ? "day" : "days");
  return fmt::format("{}{:02}:{:02}:{:02}", days_part, total % 86400 / 3600, total % 3600 / 60,
                     total % 60);
}

}  // namespace kelvara
