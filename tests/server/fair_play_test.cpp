// Times on the weekly table come only from races the room host saw run.

#include <atomic>
#include <thread>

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
  ran(runner, run);

  EXPECT_EQ(post_stat(other, fastest, run), code::not_allowed) << "another account";
  EXPECT_EQ(post_stat(runner, fastest, run - 1), code::not_allowed) << "another time";
  EXPECT_EQ(post_stat(runner, fastest, run), 0);
  EXPECT_EQ(post_stat(runner, fastest, run), code::not_allowed) << "the same race twice";
  const auto board = top(runner, fastest);
  ASSERT_EQ(board.leaderboard.size(), 1u);
  EXPECT_EQ(board.leaderboard[0].player_id, runner.id);
  EXPECT_EQ(board.leaderboard[0].stat_value, run);

  // A report of another account under the runner's name and address, a side that gave no ticket,
  // and a report that is too old, are no good either.
  backend->record_room_race("elsewhere", {{other.id, "127.0.0.1", "Racer One", run + 10},
                                          {"", "127.0.0.1", "Racer One", run + 10}});
  EXPECT_EQ(post_stat(runner, fastest, run + 10), code::not_allowed);
  ran(runner, run + 20);
  clock.advance(11 * 60'000);
  const auto later = sign_in("runner-phone");
  EXPECT_EQ(post_stat(later, fastest, run + 20), code::not_allowed);
}

TEST_F(fair_play, a_time_waits_briefly_for_its_race_report) {
  const auto runner = sign_in("runner-phone");
  constexpr int run = 1'000'000 - 7530;
  // The rival's run is in: the runner's own, the second, is still on its way to the room host.
  finishing(runner);
  std::thread room_host([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ran(runner, run);
  });
  EXPECT_EQ(post_stat(runner, fastest, run), 0);
  room_host.join();
}

/// A server that would wait far longer for a report than the test's client waits for an answer:
/// a call that waited would come back with no answer at all.
class fair_play_waits : public server_test {
 protected:
  void SetUp() override {
    options.race_report_wait_ms = 60'000;
    calls_at_once = 1;
    server_test::SetUp();
    client->set_read_timeout(5, 0);
  }
};

TEST_F(fair_play_waits, a_time_with_no_race_finishing_is_refused_at_once_and_one_finishing_waits) {
  const auto cheat = sign_in("cheat-phone");
  constexpr int run = 1'000'000 - 2100;
  // Nothing finishing: no wait, whatever the bound.
  EXPECT_EQ(post_stat(cheat, fastest, run), code::not_allowed);
  // Finishing, then reported without this time (its run did not hold up): refused once the report
  // is in, not at the end of the wait.
  finishing(cheat);
  std::thread room_host([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ran(cheat, 0);
  });
  EXPECT_EQ(post_stat(cheat, fastest, run), code::not_allowed);
  room_host.join();
  // A race noted as finishing long ago no longer holds anybody.
  finishing(cheat);
  clock.advance(options.race_finishing_ms + 1);
  EXPECT_EQ(post_stat(cheat, fastest, run), code::not_allowed);
}

TEST_F(fair_play_waits, a_time_waiting_for_its_report_keeps_no_other_call_waiting) {
  const auto runner = sign_in("runner-phone");
  const auto other = sign_in("other-phone");
  constexpr int run = 1'000'000 - 8000;
  finishing(runner);
  std::atomic<int> posted{-1};
  std::thread poster([&] {
    httplib::Client own("127.0.0.1", http->port());
    const auto res = own.Post(
        "/api/" + std::string(call::update_statistics), {{"X-Authorization", runner.ticket}},
        p::to_json(p::update_statistics_request{{{std::string(fastest), run}}}),
        "application/json");
    posted = res ? res->status : 0;
  });
  // The server works on one call at a time, and the post is waiting: others still get answers.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(post(call::get_time, p::empty_result{}, other.ticket).code(), 0);
  }
  EXPECT_EQ(posted.load(), -1) << "the post did not wait for its report";
  ran(runner, run);
  poster.join();
  EXPECT_EQ(posted.load(), 200);
  EXPECT_EQ(top(other, fastest).leaderboard.at(0).stat_value, run);
}

}  // namespace
}  // namespace kelvara::server::testing
