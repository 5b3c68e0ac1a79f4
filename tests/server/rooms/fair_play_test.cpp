// The room host's part in fair play: it reports a two-player race only as it saw it run, against
// the boats raced and as both games judged it, between two accounts; it lets only a room's owner
// change what the lobby shows, and passes an invite reward on once per pair of accounts.

#include <bit>
#include <mutex>
#include <set>

#include "saves/records/boat_record.h"
#include "server/rooms/race_results.h"
#include "services/rooms/room_fixture.h"
#include "support/shipped_catalogue.h"

namespace kelvara::services {
namespace {

namespace rooms = server::rooms;

/// The beams of a run, as the game publishes them: by default, near what a fully built boat of
/// the first class runs (6.07 s at 161 mph).
struct run_figures {
  float t60 = 0.9f, t660 = 3.6f, t1000 = 4.8f, t1320 = 6.09f;
  float v1320 = 160;
  bool disqualified = false;
};

bytes run_bytes(const run_figures& run) {
  bytes out;
  auto integer = [&out](std::int32_t value) {
    for (unsigned shift = 0; shift < 32; shift += 8) {
      out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> shift));
    }
  };
  auto real = [&](float value) { integer(std::bit_cast<std::int32_t>(value)); };
  integer(2);  // heads-up
  for (float t : {0.2f, run.t60, run.t660, run.t1000, run.t1320}) {
    real(t);
  }
  for (float v : {0.0f, 40.0f, 120.0f, 140.0f, run.v1320}) {
    real(v);
  }
  real(0.2f);  // package time
  real(0);     // dial-in
  out.push_back(run.disqualified ? 1 : 0);
  out.push_back(0);
  out.push_back(0);
  real(0);
  return out;
}

/// Side, name and the newcomer's flag: a player's published settings.
bytes settings_bytes(const std::string& name, bool redeemed) {
  bytes out(4, 0);
  out.push_back(static_cast<std::uint8_t>(name.size()));
  for (const char c : name) {
    out.push_back(static_cast<std::uint8_t>(c));
  }
  out.push_back(redeemed ? 1 : 0);
  return out;
}

/// What each game says of the other's run: by default both take it.
struct verdicts {
  bool a_takes_b = true;
  bool b_takes_a = true;
};

class fair_play_rooms : public room_fixture {
 protected:
  testing::shipped_catalogue shipped;
  /// The boats raced: the first class, as sold and fully built.
  const bytes stock_boat = encode_boat(*shipped.new_boat(boat_classification::drag_pwc, 0));
  const bytes built_boat = encode_boat(*shipped.new_boat(boat_classification::drag_pwc, 3));
  std::mutex mutex;
  std::vector<rooms::finished_race> reported;
  /// Races noted as finishing, and how many reports had come before each note.
  std::vector<std::pair<rooms::finished_race, std::size_t>> finishing;
  std::set<std::pair<std::string, std::string>> paid;

  void SetUp() override {
    auto real = server::rooms::steady_clock_ms();
    host = std::make_unique<server::rooms::room_host>(
        "127.0.0.1", 0, [this, real] { return real() + static_cast<std::uint64_t>(skipped_ms); });
    host->set_race_reporter([this](const rooms::finished_race& race) {
      const std::lock_guard lock(mutex);
      reported.push_back(race);
    });
    host->set_finishing_reporter([this](const rooms::finished_race& race) {
      const std::lock_guard lock(mutex);
      finishing.emplace_back(race, reported.size());
    });
    host->set_invite_ledger([this](const std::string& newcomer, const std::string& rival) {
      const std::lock_guard lock(mutex);
      return paid.insert({newcomer, rival}).second;
    });
    // Ticket "ticket-X" signs in as account "account-X"; any other names nobody.
    host->set_ticket_checker([](const std::string& ticket) -> std::string {
      return ticket.starts_with("ticket-") ? "account-" + ticket.substr(7) : "";
    });
    host_thread = std::thread([this] { host->run(); });
  }

  std::size_t reports() {
    const std::lock_guard lock(mutex);
    return reported.size();
  }

  /// A fresh pair of players in a two-player room of their own, named "A" and "B" and signed in
  /// with these tickets, each publishing a fully built boat.
  void meet(watched_client& a, watched_client& b, const std::string& room,
            const std::string& ticket_a = "ticket-A", const std::string& ticket_b = "ticket-B") {
    connect(a);
    connect(b);
    a->set_nick_name("A");
    b->set_nick_name("B");
    a->set_session_ticket(ticket_a);
    b->set_session_ticket(ticket_b);
    create(a, room, {.max_players = 2, .is_visible = false});
    ASSERT_EQ(join(b, room), "joined");
    for (watched_client* one : {&a, &b}) {
      ASSERT_TRUE((*one)->set_local_player_properties({{rooms::published_boat_key, built_boat}}));
    }
    ASSERT_TRUE(pump([&] { return a.player_updates.size() == 2 && b.player_updates.size() == 2; }));
    a.player_updates.clear();
    b.player_updates.clear();
  }

  int actor_of(watched_client& one) { return one->local_player()->actor_number; }

  /// Runs a race: the countdown starts, `wait_ms` pass, each publishes its run, and each game
  /// judges the other's. True once the host has reported the race.
  bool race(watched_client& a, watched_client& b, const bytes& run_a, const bytes& run_b,
            std::int64_t wait_ms = 10'000, bool countdown = true, verdicts said = verdicts{}) {
    if (countdown) {
      EXPECT_TRUE(a->set_room_properties({{rooms::countdown_ready_key, true}}));
      EXPECT_TRUE(pump([&] { return !b.room_updates.empty(); }));
    }
    skipped_ms += wait_ms;
    const std::size_t before = reports();
    EXPECT_TRUE(a->set_local_player_properties({{rooms::published_run_key, run_a}}));
    EXPECT_TRUE(pump([&] { return b.player_updates.size() == 1; }));
    EXPECT_TRUE(b->set_local_player_properties({{rooms::published_run_key, run_b}}));
    // A hears its own run back, then B's.
    EXPECT_TRUE(pump([&] { return a.player_updates.size() == 2; }));
    EXPECT_TRUE(b->judge_run(actor_of(a), said.b_takes_a));
    EXPECT_TRUE(a->judge_run(actor_of(b), said.a_takes_b));
    return pump([&] { return reports() > before; });
  }

  std::vector<std::int32_t> last_values() {
    const std::lock_guard lock(mutex);
    std::vector<std::int32_t> values;
    for (const auto& side : reported.back().sides) {
      values.push_back(side.fastest_value);
    }
    return values;
  }
};

TEST_F(fair_play_rooms, a_race_seen_through_is_reported_with_both_times_before_it_is_passed_on) {
  watched_client a, b;
  meet(a, b, "4101");
  // The game leaves the 1000-foot beam of a quarter mile at 0.
  ASSERT_TRUE(race(a, b, run_bytes({}),
                   run_bytes({.t60 = 1.1f, .t660 = 4.6f, .t1000 = 0, .t1320 = 7.53f})));
  const std::lock_guard lock(mutex);
  ASSERT_EQ(reported.size(), 1u);
  const auto& race = reported[0];
  EXPECT_EQ(race.room, "4101");
  ASSERT_EQ(race.sides.size(), 2u);
  EXPECT_EQ(race.sides[0].nick_name, "A");
  EXPECT_EQ(race.sides[0].account, "account-A");
  EXPECT_EQ(race.sides[0].address, "127.0.0.1");
  EXPECT_EQ(race.sides[0].fastest_value, 1'000'000 - 6090);
  EXPECT_EQ(race.sides[1].account, "account-B");
  EXPECT_EQ(race.sides[1].nick_name, "B");
  EXPECT_EQ(race.sides[1].fastest_value, 1'000'000 - 7530);
  // The first run in said the race was finishing, once, for both of its players and before the
  // report: a time posted meanwhile knows to wait for it.
  ASSERT_EQ(finishing.size(), 1u);
  EXPECT_EQ(finishing[0].second, 0u);
  EXPECT_EQ(finishing[0].first.room, "4101");
  ASSERT_EQ(finishing[0].first.sides.size(), 2u);
  EXPECT_EQ(finishing[0].first.sides[0].nick_name, "A");
  EXPECT_EQ(finishing[0].first.sides[0].account, "account-A");
  EXPECT_EQ(finishing[0].first.sides[0].address, "127.0.0.1");
  EXPECT_EQ(finishing[0].first.sides[1].nick_name, "B");
  EXPECT_EQ(finishing[0].first.sides[0].fastest_value, 0);
}

TEST_F(fair_play_rooms, a_run_that_could_not_have_been_raced_voids_the_race_or_its_own_time) {
  const bytes honest = run_bytes({});
  struct forged {
    const char* what;
    bytes run_b;
    std::int64_t wait_ms = 10'000;
    bool countdown = true;
    std::vector<std::int32_t> values;  // A's, B's
    bool stock_b = false;              ///< B raced the boat as sold.
  };
  const std::int32_t a_time = 1'000'000 - 6090;
  const forged cases[] = {
      {"a quarter mile in 2 s",
       run_bytes({.t60 = 0.3f, .t660 = 1.1f, .t1000 = 1.6f, .t1320 = 2.0f}),
       10'000,
       true,
       {0, 0}},
      {"beams that fall", run_bytes({.t1000 = 3.0f}), 10'000, true, {0, 0}},
      {"a speed no boat reaches", run_bytes({.v1320 = 900}), 10'000, true, {0, 0}},
      // Plausible for some boat, but not for this one.
      {"a 4 s quarter mile at 300 mph",
       run_bytes({.t60 = 0.6f, .t660 = 2.4f, .t1000 = 0, .t1320 = 4.0f, .v1320 = 300}),
       10'000,
       true,
       {0, 0}},
      {"bytes that are no run", bytes(12, 1), 10'000, true, {0, 0}},
      {"a run sent sooner than it took", honest, 1000, true, {0, 0}},
      {"no countdown at all", honest, 10'000, false, {0, 0}},
      {"a disqualified rival", run_bytes({.disqualified = true}), 10'000, true, {a_time, 0}},
      {"a built boat's run from the boat as sold", honest, 10'000, true, {0, 0}, true},
  };
  int room_number = 4200;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    watched_client a, b;
    meet(a, b, std::to_string(room_number++));
    if (c.stock_b) {
      ASSERT_TRUE(b->set_local_player_properties({{rooms::published_boat_key, stock_boat}}));
      ASSERT_TRUE(pump([&] { return !a.player_updates.empty() && !b.player_updates.empty(); }));
      a.player_updates.clear();
      b.player_updates.clear();
    }
    ASSERT_TRUE(race(a, b, honest, c.run_b, c.wait_ms, c.countdown));
    EXPECT_EQ(last_values(), c.values);
    polled.clear();
  }
}

TEST_F(fair_play_rooms, a_race_counts_only_when_both_games_take_both_runs) {
  const std::int32_t a_time = 1'000'000 - 6090;
  const std::int32_t b_time = 1'000'000 - 6200;
  struct judged {
    const char* what;
    verdicts said;
    std::vector<std::int32_t> values;
  };
  const judged cases[] = {
      {"both take both", {true, true}, {a_time, b_time}},
      {"A refuses B's run", {false, true}, {0, 0}},
      {"B refuses A's run", {true, false}, {0, 0}},
      {"both refuse", {false, false}, {0, 0}},
  };
  int room_number = 4500;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    watched_client a, b;
    meet(a, b, std::to_string(room_number++));
    ASSERT_TRUE(race(a, b, run_bytes({}), run_bytes({.t1320 = 6.2f}), 10'000, true, c.said));
    EXPECT_EQ(last_values(), c.values);
    polled.clear();
  }
}

TEST_F(fair_play_rooms, a_race_left_before_both_verdicts_are_in_is_void) {
  watched_client a, b;
  meet(a, b, "4601");
  ASSERT_TRUE(a->set_room_properties({{rooms::countdown_ready_key, true}}));
  ASSERT_TRUE(pump([&] { return !b.room_updates.empty(); }));
  skipped_ms += 10'000;
  ASSERT_TRUE(a->set_local_player_properties({{rooms::published_run_key, run_bytes({})}}));
  ASSERT_TRUE(pump([&] { return b.player_updates.size() == 1; }));
  ASSERT_TRUE(b->set_local_player_properties({{rooms::published_run_key, run_bytes({})}}));
  ASSERT_TRUE(pump([&] { return a.player_updates.size() == 2; }));
  // A takes B's run; B's game says nothing of A's (a forged run it voided on screen) and goes.
  ASSERT_TRUE(a->judge_run(actor_of(b), true));
  settle();
  EXPECT_EQ(reports(), 0u) << "the race waits for B's verdict";
  b->disconnect();
  ASSERT_TRUE(pump([&] { return reports() == 1; }));
  EXPECT_EQ(last_values(), (std::vector<std::int32_t>{0, 0}));
}

TEST_F(fair_play_rooms, the_two_sides_of_a_race_that_counts_are_two_accounts) {
  struct signed_in {
    const char* what;
    const char* ticket_a;
    const char* ticket_b;
  };
  const signed_in cases[] = {
      {"one account on both sides", "ticket-A", "ticket-A"},
      {"a side with no ticket", "ticket-A", ""},
      {"a side whose ticket names nobody", "ticket-A", "forged"},
  };
  int room_number = 4700;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    watched_client a, b;
    meet(a, b, std::to_string(room_number++), c.ticket_a, c.ticket_b);
    ASSERT_TRUE(race(a, b, run_bytes({}), run_bytes({})));
    EXPECT_EQ(last_values(), (std::vector<std::int32_t>{0, 0}));
    polled.clear();
  }
}

TEST_F(fair_play_rooms, only_the_owner_changes_what_the_lobby_shows) {
  watched_client a, b;
  connect(a);
  connect(b);
  create(a, "",
         {.max_players = 2,
          .is_visible = true,
          .custom_room_properties = {{"C0", 1500}, {"C1", std::string("PRO")}},
          .lobby_properties = {"C0", "C1"}});
  ASSERT_TRUE(b->join_random_room("", "", 2));
  ASSERT_TRUE(pump([&] { return b.saw("joined"); }));

  ASSERT_TRUE(b->set_room_properties({{"C0", 1}, {"C1", std::string("ANY")}, {"note", 1}}));
  ASSERT_TRUE(pump([&] { return !a.room_updates.empty(); }));
  settle();
  EXPECT_EQ(a.room_updates, (std::vector<properties>{{{"note", 1}}}));
  EXPECT_EQ(std::get<std::int32_t>(b->room_properties().at("C0")), 1500);

  ASSERT_TRUE(a->set_room_properties({{"C0", 1600}}));
  ASSERT_TRUE(pump([&] { return b.room_updates.size() == 2; }));
  EXPECT_EQ(std::get<std::int32_t>(b->room_properties().at("C0")), 1600);
}

TEST_F(fair_play_rooms, an_invite_reward_reaches_each_rival_once) {
  auto newcomer_flag = [](watched_client& rival) {
    const auto players = rival->players();
    for (const auto& one : players) {
      if (auto found = one.custom_properties.find(rooms::player_settings_key);
          found != one.custom_properties.end()) {
        return std::get<bytes>(found->second).back() == 0;
      }
    }
    ADD_FAILURE() << "no settings arrived";
    return false;
  };
  // The newcomer publishes first, then the rival comes in; then the other way round. A modified
  // game that says "new" every match, under a new nick each time, pays the same rival only the
  // first time: the reward is the accounts'.
  for (int match = 0; match < 3; ++match) {
    SCOPED_TRACE(match);
    watched_client a, b;
    meet(a, b, "43" + std::to_string(match));
    a->set_nick_name("A" + std::to_string(match));
    ASSERT_TRUE(
        a->set_local_player_properties({{rooms::player_settings_key, settings_bytes("A", false)}}));
    ASSERT_TRUE(pump([&] { return !b.player_updates.empty(); }));
    EXPECT_EQ(newcomer_flag(b), match == 0);
    polled.clear();
  }
  // Settings published before the rival comes in are settled as the rival enters.
  for (int match = 0; match < 2; ++match) {
    SCOPED_TRACE(match);
    watched_client a, c;
    connect(a);
    connect(c);
    a->set_nick_name("A");
    c->set_nick_name("C");
    a->set_session_ticket("ticket-A");
    c->set_session_ticket("ticket-C");
    create(a, "44" + std::to_string(match), {.max_players = 2, .is_visible = false});
    ASSERT_TRUE(
        a->set_local_player_properties({{rooms::player_settings_key, settings_bytes("A", false)}}));
    settle();
    ASSERT_EQ(join(c, "44" + std::to_string(match)), "joined");
    EXPECT_EQ(newcomer_flag(c), match == 0);
    polled.clear();
  }
  // One account on both sides earns nothing, not even the first time.
  watched_client a, also_a;
  meet(a, also_a, "4500x", "ticket-D", "ticket-D");
  ASSERT_TRUE(
      a->set_local_player_properties({{rooms::player_settings_key, settings_bytes("D", false)}}));
  ASSERT_TRUE(pump([&] { return !also_a.player_updates.empty(); }));
  EXPECT_FALSE(newcomer_flag(also_a));
}

}  // namespace
}  // namespace kelvara::services
