#include "online/leaderboard/leaderboard_page.h"

#include <gtest/gtest.h>

namespace kelvara {
namespace {

std::vector<int> ranks_from(int first, int count) {
  std::vector<int> ranks(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    ranks[static_cast<std::size_t>(i)] = first + i;
  }
  return ranks;
}

TEST(leaderboard_page, pages_follow_the_ranks_that_came_and_stop_at_either_end) {
  constexpr int full = leaderboard_page::num_records_to_fetch;
  const std::vector<std::string> players(full, "someone");
  leaderboard_page page;

  // Around the player: the page starts wherever the server put it.
  page.take(ranks_from(11, full), players, "me");
  EXPECT_EQ(page.offset, 10);
  EXPECT_TRUE(page.has_prev_page());
  EXPECT_TRUE(page.has_next_page());
  EXPECT_EQ(page.prev_offset(), 0);
  EXPECT_EQ(page.next_offset(), 35);
  EXPECT_FALSE(page.starts_at_top());

  page.take(ranks_from(1, full), players, "me");
  EXPECT_FALSE(page.has_prev_page());
  EXPECT_TRUE(page.starts_at_top());

  page.take(ranks_from(51, 7), std::span(players).first(7), "me");
  EXPECT_EQ(page.offset, 50);
  EXPECT_FALSE(page.has_next_page());
  EXPECT_EQ(page.prev_offset(), 25);

  // A page that came back empty keeps the place it was asked for.
  page.offset = 75;
  page.take({}, {}, "me");
  EXPECT_EQ(page.offset, 75);
  EXPECT_FALSE(page.has_next_page());
  EXPECT_FALSE(page.starts_at_top());
}

TEST(leaderboard_page, finds_the_players_own_row_on_any_page_and_forgets_it_on_the_next) {
  const std::vector<std::string> players{"A", "B", "ME", "C"};
  leaderboard_page page;
  page.take(ranks_from(40, 4), players, "ME");
  EXPECT_EQ(page.player_rank_index, 2);
  page.take(ranks_from(1, 3), std::span(players).first(2), "ME");
  EXPECT_EQ(page.player_rank_index, -1);
  // A player who is not signed in has no row, even beside a row without an id.
  page.take(ranks_from(1, 1), std::vector<std::string>{""}, "");
  EXPECT_EQ(page.player_rank_index, -1);
}

TEST(leaderboard_page, the_reset_countdown_names_days_only_when_there_are_some) {
  EXPECT_EQ(reset_countdown(2 * 86400 + 5 * 3600 + 3 * 60 + 9), "2 days 05:03:09");
  EXPECT_EQ(reset_countdown(86400 + 1), "1 day 00:00:01");
  EXPECT_EQ(reset_countdown(86400 - 1), "23:59:59");
  EXPECT_EQ(reset_countdown(-100), "00:00:00");
}

}  // namespace
}  // namespace kelvara
