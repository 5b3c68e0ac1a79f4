#include <map>

#include "server_fixture.h"

namespace kelvara::server::testing {
namespace {

using weekly_reset = server_test;

constexpr std::string_view fastest = p::fastest_times_statistic;

class seeded_week : public server_test {
 protected:
  std::vector<player> racers;
  player no_time;

  void SetUp() override {
    // A crowd of new accounts from one address, more than one router makes in an hour.
    options.device_accounts_hourly.failures = 1000;
    server_test::SetUp();
  }

  void seed() {
    for (int i = 0; i < 55; ++i) {
      racers.push_back(sign_in("phone-" + std::to_string(i)));
      ASSERT_EQ(post_time(racers.back(), 990'000 - i), 0);
    }
    no_time = sign_in("phone-no-time");
    ASSERT_EQ(post_time(no_time, 0), 0);
    const auto entrant = racers[0];
    ASSERT_EQ(upload(entrant, calendar::entry_file_name(clock.now()), boat_entry_file()), 0);
    ASSERT_EQ(post_stat(entrant, p::boat_show_statistic, 0), 0);
  }

  /// Tickets last a day: after a jump of the clock every racer signs in anew.
  void sign_in_again() {
    for (std::size_t i = 0; i < racers.size(); ++i) {
      racers[i] = sign_in("phone-" + std::to_string(i));
    }
    no_time = sign_in("phone-no-time");
  }

  /// Item ids by player, read back over the wire.
  std::map<std::string, std::vector<std::string>> prizes() {
    std::map<std::string, std::vector<std::string>> found;
    for (const auto& who : racers) {
      for (const auto& item : inventory(who)) {
        found[who.id].push_back(item.item_id);
      }
    }
    return found;
  }

  void expect_prizes_once() {
    auto found = prizes();
    for (int i = 0; i < 55; ++i) {
      const int rank = i + 1;
      const char* tier = rank <= 10   ? "prize_tier_global_1"
                         : rank <= 25 ? "prize_tier_global_2"
                         : rank <= 50 ? "prize_tier_global_3"
                                      : nullptr;
      if (tier) {
        EXPECT_EQ(found[racers[i].id], std::vector<std::string>{tier}) << "rank " << rank;
      } else {
        EXPECT_TRUE(found[racers[i].id].empty()) << "rank " << rank;
      }
    }
    EXPECT_TRUE(inventory(no_time).empty());
  }
};

TEST_F(seeded_week, monday_midnight_pays_the_top_fifty_once_and_clears_the_boards) {
  seed();
  clock.set(monday + week_ms - 1);
  sign_in_again();
  EXPECT_TRUE(prizes().empty());
  EXPECT_EQ(top(racers[0], fastest).leaderboard.size(), 56u);

  clock.set(monday + week_ms);
  sign_in_again();
  expect_prizes_once();
  EXPECT_TRUE(top(racers[0], fastest).leaderboard.empty());
  EXPECT_TRUE(top(racers[0], p::boat_show_statistic).leaderboard.empty());
  EXPECT_EQ(top(racers[0], fastest).next_reset, monday + 2 * week_ms);

  // Neither a later call nor a restart in the same week pays again.
  clock.advance(hour_ms);
  restart();
  expect_prizes_once();
}

TEST_F(seeded_week, a_reset_missed_while_down_runs_once_at_start) {
  seed();
  stop();
  clock.set(monday + 3 * week_ms + hour_ms);
  start();
  sign_in_again();
  expect_prizes_once();
  EXPECT_TRUE(top(racers[0], fastest).leaderboard.empty());
}

}  // namespace
}  // namespace kelvara::server::testing
