// Times on the weekly table come only from races the room host saw run.

#include "server_fixture.h"

namespace kelvara::server::testing {
namespace {

using fair_play = server_test;

constexpr std::string_view fastest = p::fastest_times_statistic;

TEST_F(fair_play, a_forged_fastest_time_is_refused_and_wins_no_prize) {
  const auto cheat = sign_in("fresh-phone");
  EXPECT_EQ(post_stat(cheat, fastest, 998'000), code::not_allowed);  // 2.000 s, never raced
  EXPECT_EQ(post_stat(cheat, fastest, 0), 0);                        // the newcomer's default
  clock.set(monday + week_ms);
  const auto again = sign_in("fresh-phone");
  EXPECT_TRUE(inventory(again).empty());
}

TEST_F(fair_play, a_race_time_is_taken_once_from_its_runner_and_only_for_a_while) {
  const auto runner = sign_in("runner-phone");
  const auto other = sign_in("other-phone");
  ASSERT_EQ(
      post(call::update_display_name, p::update_display_name_request{"Racer One"}, runner.ticket)
          .code(),
      0);
  constexpr int run = 1'000'000 - 6090;
  ran(runner, run, "racer one");  // names compare folded

  EXPECT_EQ(post_stat(other, fastest, run), code::not_allowed) << "another account at the address";
  EXPECT_EQ(post_stat(runner, fastest, run - 1), code::not_allowed) << "another time";
  EXPECT_EQ(post_stat(runner, fastest, run), 0);
  EXPECT_EQ(post_stat(runner, fastest, run), code::not_allowed) << "the same race twice";
  const auto board = top(runner, fastest);
  ASSERT_EQ(board.leaderboard.size(), 1u);
  EXPECT_EQ(board.leaderboard[0].player_id, runner.id);
  EXPECT_EQ(board.leaderboard[0].stat_value, run);

  // A report from another address, and one that is too old, are no good either.
  backend->record_room_race("elsewhere", {{"10.1.2.3", "Racer One", run + 10}});
  EXPECT_EQ(post_stat(runner, fastest, run + 10), code::not_allowed);
  ran(runner, run + 20, "Racer One");
  clock.advance(11 * 60'000);
  const auto later = sign_in("runner-phone");
  EXPECT_EQ(post_stat(later, fastest, run + 20), code::not_allowed);
}

TEST_F(fair_play, a_time_waits_briefly_for_its_race_report) {
  const auto runner = sign_in("runner-phone");
  constexpr int run = 1'000'000 - 7530;
  std::thread room_host([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ran(runner, run);
  });
  EXPECT_EQ(post_stat(runner, fastest, run), 0);
  room_host.join();
}

}  // namespace
}  // namespace kelvara::server::testing
