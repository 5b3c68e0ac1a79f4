// The room host's part in fair play: it reports a two-player race only as it saw it run, lets only
// a room's owner change what the lobby shows, and passes an invite reward on once per pair.

#include <bit>
#include <mutex>
#include <set>

#include "server/rooms/race_results.h"
#include "services/rooms/room_fixture.h"

namespace kelvara::services {
namespace {

namespace rooms = server::rooms;

/// The beams of a run, as the game publishes them.
struct run_figures {
  float t60 = 0.9f, t660 = 3.6f, t1000 = 4.8f, t1320 = 6.09f;
  float v1320 = 250;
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
  for (float v : {0.0f, 60.0f, 180.0f, 220.0f, run.v1320}) {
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

class fair_play_rooms : public room_fixture {
 protected:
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
    host_thread = std::thread([this] { host->run(); });
  }

  std::size_t reports() {
    const std::lock_guard lock(mutex);
    return reported.size();
  }

  /// A fresh pair of players in a two-player room of their own, named "A" and "B".
  void meet(watched_client& a, watched_client& b, const std::string& room) {
    connect(a);
    connect(b);
    a->set_nick_name("A");
    b->set_nick_name("B");
    create(a, room, {.max_players = 2, .is_visible = false});
    ASSERT_EQ(join(b, room), "joined");
  }

  /// Runs a race: the countdown starts, `wait_ms` pass, and each publishes its run.
  void race(watched_client& a, watched_client& b, const bytes& run_a, const bytes& run_b,
            std::int64_t wait_ms = 10'000, bool countdown = true) {
    if (countdown) {
      ASSERT_TRUE(a->set_room_properties({{rooms::countdown_ready_key, true}}));
      ASSERT_TRUE(pump([&] { return !b.room_updates.empty(); }));
    }
    skipped_ms += wait_ms;
    const std::size_t before = reports();
    ASSERT_TRUE(a->set_local_player_properties({{rooms::published_run_key, run_a}}));
    ASSERT_TRUE(pump([&] { return b.player_updates.size() == 1; }));
    ASSERT_TRUE(b->set_local_player_properties({{rooms::published_run_key, run_b}}));
    ASSERT_TRUE(pump([&] { return reports() > before; }));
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
  race(a, b, run_bytes({}), run_bytes({.t60 = 1.1f, .t660 = 4.6f, .t1000 = 0, .t1320 = 7.53f}));
  const std::lock_guard lock(mutex);
  ASSERT_EQ(reported.size(), 1u);
  const auto& race = reported[0];
  EXPECT_EQ(race.room, "4101");
  ASSERT_EQ(race.sides.size(), 2u);
  EXPECT_EQ(race.sides[0].nick_name, "A");
  EXPECT_EQ(race.sides[0].address, "127.0.0.1");
  EXPECT_EQ(race.sides[0].fastest_value, 1'000'000 - 6090);
  EXPECT_EQ(race.sides[1].nick_name, "B");
  EXPECT_EQ(race.sides[1].fastest_value, 1'000'000 - 7530);
  // The first run in said the race was finishing, once, for both of its players and before the
  // report: a time posted meanwhile knows to wait for it.
  ASSERT_EQ(finishing.size(), 1u);
  EXPECT_EQ(finishing[0].second, 0u);
  EXPECT_EQ(finishing[0].first.room, "4101");
  ASSERT_EQ(finishing[0].first.sides.size(), 2u);
  EXPECT_EQ(finishing[0].first.sides[0].nick_name, "A");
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
      {"bytes that are no run", bytes(12, 1), 10'000, true, {0, 0}},
      {"a run sent sooner than it took", honest, 1000, true, {0, 0}},
      {"no countdown at all", honest, 10'000, false, {0, 0}},
      {"a disqualified rival", run_bytes({.disqualified = true}), 10'000, true, {a_time, 0}},
  };
  int room_number = 4200;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    watched_client a, b;
    meet(a, b, std::to_string(room_number++));
    race(a, b, honest, c.run_b, c.wait_ms, c.countdown);
    EXPECT_EQ(last_values(), c.values);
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
  // game that says "new" every match pays the same rival only the first time.
  for (int match = 0; match < 3; ++match) {
    SCOPED_TRACE(match);
    watched_client a, b;
    meet(a, b, "43" + std::to_string(match));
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
    create(a, "44" + std::to_string(match), {.max_players = 2, .is_visible = false});
    ASSERT_TRUE(
        a->set_local_player_properties({{rooms::player_settings_key, settings_bytes("A", false)}}));
    settle();
    ASSERT_EQ(join(c, "44" + std::to_string(match)), "joined");
    EXPECT_EQ(newcomer_flag(c), match == 0);
    polled.clear();
  }
}

}  // namespace
}  // namespace kelvara::services
