#include "server_fixture.h"

namespace kelvara::server::testing {
namespace {

using statistics = server_test;

constexpr std::string_view fastest = p::fastest_times_statistic;
constexpr std::string_view boats = p::boat_show_statistic;

TEST_F(statistics, fastest_time_keeps_the_best_within_range) {
  const auto who = sign_in("phone-1");
  struct row {
    int value;
    int expected;
  };
  const row rows[] = {
      {-1, code::invalid_request},
      {998'001, code::invalid_request},  // a quarter mile under 2 s
      {0, 0},                            // the game's "no time yet"
      {998'000, 0},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(post_time(who, r.value), r.expected) << r.value;
  }
  EXPECT_EQ(post_stat(who, "coins", 5), code::invalid_request);

  const auto racer = sign_in("phone-2");
  ASSERT_EQ(post_time(racer, 985'330), 0);
  ASSERT_EQ(post_time(racer, 980'000), 0);  // slower: the best stands
  auto board = top(racer, fastest);
  ASSERT_EQ(board.leaderboard.size(), 2u);
  EXPECT_EQ(board.leaderboard[1].player_id, racer.id);
  EXPECT_EQ(board.leaderboard[1].stat_value, 985'330);
  ASSERT_EQ(post_time(racer, 986'000), 0);
  EXPECT_EQ(top(racer, fastest).leaderboard[1].stat_value, 986'000);

  const auto login = post(call::login_with_device, device_login("phone-2")).as<p::login_result>();
  ASSERT_TRUE(login.payload.statistics);
  ASSERT_EQ(login.payload.statistics->size(), 1u);
  EXPECT_EQ(login.payload.statistics->at(0).statistic_name, fastest);
  EXPECT_EQ(login.payload.statistics->at(0).value, 986'000);
}

TEST_F(statistics, leaderboards_rank_by_value_then_by_who_got_there_first) {
  // 30 players: values fall with the index, but every third ties with the one before it.
  std::vector<player> players;
  for (int i = 0; i < 30; ++i) {
    players.push_back(sign_in("phone-" + std::to_string(i)));
    const int value = 990'000 - (i - (i % 3 == 2 ? 1 : 0)) * 100;
    ASSERT_EQ(post_time(players.back(), value), 0);
    clock.advance(1000);
  }
  ASSERT_EQ(
      post(call::update_display_name, p::update_display_name_request{"FIRST"}, players[0].ticket)
          .code(),
      0);

  const auto board = top(players[0], fastest, 0, 100);
  ASSERT_EQ(board.leaderboard.size(), 30u);
  for (int i = 0; i < 30; ++i) {
    EXPECT_EQ(board.leaderboard[i].player_id, players[i].id) << i;
    EXPECT_EQ(board.leaderboard[i].position, i);
  }
  EXPECT_EQ(board.leaderboard[0].display_name, "FIRST");
  EXPECT_FALSE(board.leaderboard[1].display_name);
  EXPECT_EQ(board.next_reset, monday + week_ms);

  const auto page = top(players[0], fastest, 25, 25);
  ASSERT_EQ(page.leaderboard.size(), 5u);
  EXPECT_EQ(page.leaderboard[0].position, 25);

  auto around = [&](const player& who, const std::string& id, int count) {
    return post(call::get_leaderboard_around_player,
                p::leaderboard_around_player_request{std::string(fastest), id, count}, who.ticket);
  };
  const auto centred = around(players[0], players[20].id, 5).as<p::leaderboard_result>();
  ASSERT_EQ(centred.leaderboard.size(), 5u);
  EXPECT_EQ(centred.leaderboard[0].position, 18);
  EXPECT_EQ(centred.leaderboard[2].player_id, players[20].id);
  // Near the top the page starts at the top.
  const auto high = around(players[1], "", 25).as<p::leaderboard_result>();
  ASSERT_EQ(high.leaderboard.size(), 25u);
  EXPECT_EQ(high.leaderboard[0].position, 0);

  for (int bad : {0, 101}) {
    EXPECT_EQ(around(players[0], players[0].id, bad).code(), code::invalid_request);
    EXPECT_EQ(post(call::get_leaderboard, p::leaderboard_request{std::string(fastest), 0, bad},
                   players[0].ticket)
                  .code(),
              code::invalid_request);
  }
  EXPECT_EQ(
      post(call::get_leaderboard, p::leaderboard_request{"coins", 0, 10}, players[0].ticket).code(),
      code::invalid_request);
}

TEST_F(statistics, a_boat_show_entry_starts_at_zero_with_its_file_in_place) {
  const auto who = sign_in("phone-1");
  const std::string entry = calendar::entry_file_name(clock.now());
  EXPECT_EQ(post_stat(who, boats, 0), code::not_allowed);  // no entry file yet
  ASSERT_EQ(upload(who, entry, boat_entry_file()), 0);
  EXPECT_EQ(post_stat(who, boats, 3), code::invalid_request);
  EXPECT_EQ(post_stat(who, boats, 0), 0);
  // An entry sent again starts again at zero; it is still one row.
  EXPECT_EQ(post_stat(who, boats, 0), 0);

  const auto board = top(who, boats);
  ASSERT_EQ(board.leaderboard.size(), 1u);
  EXPECT_EQ(board.leaderboard[0].stat_value, 0);

  // Entries close on Tuesday at 23:00.
  clock.set(monday + 2 * day_ms - hour_ms);
  const auto late = sign_in("phone-2");
  EXPECT_EQ(post_stat(late, boats, 0), code::not_allowed);
}

TEST_F(statistics, items_are_consumed_by_their_owner_only) {
  ASSERT_EQ(post_time(sign_in("phone-1"), 990'000), 0);
  clock.set(monday + week_ms);
  const auto winner = sign_in("phone-1");
  const auto other = sign_in("phone-2");
  const auto items = inventory(winner);
  ASSERT_EQ(items.size(), 1u);
  const auto& item = items[0];
  ASSERT_EQ(item.remaining_uses, 1);

  auto consume = [&](const player& who, int count) {
    return post(call::consume_item, p::consume_item_request{item.item_instance_id, count},
                who.ticket);
  };
  EXPECT_EQ(consume(other, 1).code(), code::item_not_found);
  EXPECT_EQ(consume(winner, 2).code(), code::invalid_request);
  EXPECT_EQ(consume(winner, 0).code(), code::invalid_request);
  const auto used = consume(winner, 1);
  ASSERT_EQ(used.code(), 0);
  EXPECT_EQ(used.as<p::consume_item_result>().remaining_uses, 0);
  EXPECT_TRUE(inventory(winner).empty());
  EXPECT_EQ(consume(winner, 1).code(), code::item_not_found);
}

}  // namespace
}  // namespace kelvara::server::testing
