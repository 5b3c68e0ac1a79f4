#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kelvara {

/// Which stretch of a leaderboard is shown: its paging and the player's own row, as plain rules.
struct leaderboard_page {
  /// Rows asked for at once; the panel has a tile for each.
  static constexpr int num_records_to_fetch = 25;

  /// Rank of the first row shown, less one.
  int offset = 0;
  int row_count = 0;
  /// The tile of the player's own row, or -1.
  int player_rank_index = -1;

  bool has_prev_page() const { return offset > 0; }
  /// A full page may have more behind it; a short one is the board's end.
  bool has_next_page() const { return row_count == num_records_to_fetch; }
  bool starts_at_top() const { return offset == 0 && row_count > 0; }

  /// Forgets the rows, as a load begins.
  void clear();
  /// A page has come: the ranks from 1 of its rows, and their players.
  void take(std::span<const int> positions, std::span<const std::string> player_ids,
            std::string_view own_player_id);

  /// Where the previous and the next page start; only meaningful where there is such a page.
  int prev_offset() const;
  int next_offset() const { return offset + row_count; }
};

/// "2 days 05:03:09", "1 day 00:00:01", "23:59:59": the time until the board starts afresh.
std::string reset_countdown(double seconds);

}  // namespace kelvara
