/*
 * Plays several clients against one room host and compares what each of them is told. The fixture
 * connects the clients and pumps them until a condition holds. A watched_client collects the
 * events it gets in lists, and its arrow operator reaches the client itself. Requests return only
 * whether they were accepted for sending, and their outcome comes later as an event. To show that
 * something does not happen, a test first calls settle to give it time to arrive.
 */
#include <gtest/gtest.h>

#include "room_fixture.h"

namespace kelvara::services {
namespace {

using namespace std::chrono_literals;

// Of the three properties only C0 and C1 are named for the lobby. `hidden` stays in the room, so
// tests can check that it is neither listed nor matched.
room_options public_room(int rank, const std::string& license, int max_players = 2) {
  room_options options;
  options.max_players = max_players;
  options.custom_room_properties = {{"C0", rank}, {"C1", license}, {"hidden", 1}};
  options.lobby_properties = {"C0", "C1"};
  return options;
}

// Leaves max_players at its default. The test of private rooms relies on a third player being one
// too many.
room_options private_room() {
  room_options options;
  options.is_visible = false;
  return options;
}

TEST_F(room_fixture, operations_that_do_not_fit_the_state_are_refused_at_once) {
  watched_client a;
  EXPECT_FALSE(a->join_lobby(""));
  EXPECT_FALSE(a->create_room("1234", {}, ""));
  EXPECT_FALSE(a->join_room("1234"));
  EXPECT_FALSE(a->set_room_properties({{"k", 1}}));
  // Zero stands for no object, so a real view id is never 0.
  EXPECT_EQ(a->spawn("p", {}, engine::no_rotation), 0);
  EXPECT_EQ(a->server_timestamp(), 0u);
  EXPECT_FALSE(a->connect("no port", test_version));
  // Port numbers end at 65535.
  EXPECT_FALSE(a->connect("127.0.0.1:99999", test_version));

  connect(a);
  EXPECT_FALSE(a->connect(address(), test_version));
  EXPECT_FALSE(a->leave_room());
  EXPECT_FALSE(a->set_local_player_properties({{"k", 1}}));
  room_options five;
  // Rooms for two and three players are made elsewhere in these tests; five is too many.
  five.max_players = 5;
  EXPECT_FALSE(a->create_room("r", five, ""));
  // Only starts the request. Until pump sees the room, the client is between states and takes no
  // other request.
  EXPECT_TRUE(a->create_room("r", {}, ""));
  // One request at a time.
  EXPECT_FALSE(a->join_room("other"));
  ASSERT_TRUE(pump([&] { return a->in_room(); }));
  EXPECT_FALSE(a->join_room("other"));
  EXPECT_FALSE(a->set_room_properties({{std::string(65, 'k'), 1}}));
  // One byte over 32 KiB. A value of exactly 32 KiB is accepted in the test of the storage limit.
  EXPECT_FALSE(a->set_room_properties({{"k", bytes(32 * 1024 + 1)}}));
  EXPECT_FALSE(a->send_stream(999'999, {1}));
}

TEST_F(room_fixture, private_rooms_are_joined_by_name_and_fail_when_taken_missing_or_full) {
  watched_client a, b, c;
  connect(a);
  connect(b);
  connect(c);
  create(a, "4821", private_room());
  EXPECT_TRUE(a.saw("created"));
  EXPECT_TRUE(a->local_player()->is_master_client);

  // The number of events so far, noted before the request, so that outcome looks only at what
  // comes after it and not at an older event.
  auto before = b.events.size();
  ASSERT_TRUE(b->create_room("4821", private_room(), ""));
  EXPECT_EQ(outcome(b, before), "create_failed");
  EXPECT_EQ(join(b, "0000"), "join_failed");
  EXPECT_EQ(join(b, "4821"), "joined");
  ASSERT_TRUE(pump([&] { return a.entered.size() == 1; }));
  EXPECT_EQ(a.entered[0].actor_number, b->local_player()->actor_number);
  EXPECT_FALSE(b->local_player()->is_master_client);
  EXPECT_EQ(b->players().size(), 2u);

  EXPECT_EQ(join(c, "4821"), "join_failed");  // Full.
  // A hidden room is neither listed nor matched at random.
  ASSERT_TRUE(c->join_lobby(""));
  ASSERT_TRUE(pump([&] { return c->in_lobby(); }));
  auto random_before = c.events.size();
  ASSERT_TRUE(c->join_random_room("", "", 0));
  EXPECT_EQ(outcome(c, random_before), "random_failed");
  EXPECT_TRUE(c.listed.empty());
}

TEST_F(room_fixture, game_versions_never_meet) {
  watched_client a, a2, other;
  connect(a);
  connect(a2);
  // Every other client connects with the fixture's test_version.
  connect(other, "27");
  create(a, "1111", private_room());
  create(a2, "", public_room(0, "ANY_LICENSE"));
  EXPECT_EQ(join(other, "1111"), "join_failed");
  ASSERT_TRUE(other->join_lobby(""));
  ASSERT_TRUE(pump([&] { return other->in_lobby(); }));
  settle();
  EXPECT_TRUE(other.listed.empty());
  // The same name is free in another version.
  create(other, "1111", private_room());
}

TEST_F(room_fixture, the_lobby_lists_visible_rooms_with_their_lobby_properties_and_removals) {
  watched_client host_a, watcher;
  connect(host_a);
  connect(watcher);
  ASSERT_TRUE(watcher->join_lobby("CustomSQLLobby"));
  ASSERT_TRUE(pump([&] { return watcher->in_lobby(); }));
  create(host_a, "", public_room(1500, "pro"), "CustomSQLLobby");
  ASSERT_TRUE(pump([&] { return !watcher.listed.empty(); }));
  const auto& shown = watcher.listed.back();
  EXPECT_FALSE(shown.removed_from_list);
  EXPECT_EQ(shown.player_count, 1);
  EXPECT_EQ(shown.max_players, 2);
  EXPECT_EQ(shown.lobby_properties,
            (properties{{"C0", 1500}, {"C1", std::string("pro")}}));  // Not "hidden".
  // Copied before the next pump: `shown` refers into the list, and a new entry may move the list's
  // elements.
  std::string name = shown.name;

  ASSERT_TRUE(host_a->leave_room());
  // A removal comes as a further entry with the same name and the flag set, not as an entry taken
  // out of the list.
  ASSERT_TRUE(pump([&] { return watcher.listed.back().removed_from_list; }));
  EXPECT_EQ(watcher.listed.back().name, name);
  EXPECT_TRUE(host_a.saw("left"));
  EXPECT_FALSE(host_a->in_room());
}

TEST_F(room_fixture, random_joins_follow_the_filters_alternatives) {
  const std::string lobby = "CustomSQLLobby";
  watched_client any_license, pro, street, elsewhere, seeker;
  for (auto* one : {&any_license, &pro, &street, &elsewhere, &seeker}) {
    connect(*one);
  }
  create(any_license, "", public_room(0, "ANY_LICENSE"), lobby);
  create(pro, "", public_room(1500, "pro"), lobby);
  create(street, "", public_room(5000, "street"), lobby);
  // Has the same properties as the first room but sits in another lobby, where the seeker does not
  // look.
  create(elsewhere, "", public_room(0, "ANY_LICENSE"), "another lobby");

  struct {
    std::string filter;
    watched_client* expected;  ///< Nothing: the join fails.
  } cases[] = {
      {"C0 = 0 AND C1 = 'ANY_LICENSE';C0 = 0;", &any_license},
      {"C0 = 0 AND C1 = 'pro';C0 = 0;", &any_license},
      {"C0 > 0 AND C0 BETWEEN 1 AND 2001 AND C1 = 'pro';C0 > 0 AND C0 BETWEEN 1 AND 2001;C0 > 0",
       &pro},
      {"C0 > 0 AND C0 BETWEEN 4000 AND 6000 AND C1 = 'club';C0 > 0 AND C0 BETWEEN 4000 AND "
       "6000;C0 > 0",
       &street},
      {"C0 > 9000;C0 > 0", &pro},  // The oldest of the matching rooms.
      {"C0 > 9000;", nullptr},
      {"hidden = 1", nullptr},  // Only lobby properties are matched.
      {"C0 >", nullptr},        // A parse error.
  };
  for (const auto& c : cases) {
    auto before = seeker.events.size();
    ASSERT_TRUE(seeker->join_random_room(lobby, c.filter, 2)) << c.filter;
    auto result = outcome(seeker, before);
    if (!c.expected) {
      EXPECT_EQ(result, "random_failed") << c.filter;
      continue;
    }
    ASSERT_EQ(result, "joined") << c.filter;
    auto players = seeker->players();
    auto creator = (*c.expected)->local_player()->actor_number;
    EXPECT_EQ(seeker->room_properties(), (*c.expected)->room_properties()) << c.filter;
    EXPECT_TRUE(std::any_of(players.begin(), players.end(), [&](const room_player& p) {
      return p.actor_number == creator && p.is_master_client;
    }));
    auto left_before = seeker.events.size();
    // Makes room again: with the seeker inside, the room holds its two players and the next case
    // could not join it.
    ASSERT_TRUE(seeker->leave_room());
    ASSERT_EQ(outcome(seeker, left_before), "left");
  }
  // A room that expects another number of players is not offered.
  auto before = seeker.events.size();
  // The rooms here are for two players, so asking for four finds none although the filter itself
  // matches.
  ASSERT_TRUE(seeker->join_random_room(lobby, "C0 = 0", 4));
  EXPECT_EQ(outcome(seeker, before), "random_failed");
}

TEST_F(room_fixture, a_late_joiner_gets_the_room_players_and_objects) {
  watched_client a, b;
  connect(a);
  connect(b);
  a->set_nick_name("ALPHA");
  b->set_nick_name("BRAVO");
  create(a, "7777", private_room());
  ASSERT_TRUE(a->set_room_properties({{"DATA_room", bytes{1, 2, 3}}}));
  ASSERT_TRUE(a->set_local_player_properties({{"SYNC_race_start", false}}));
  int view = a->spawn("photon_messenger", {0, 5, 0}, engine::no_rotation);
  // View ids are made from the owner's actor number, so clients cannot pick the same one: actor 1
  // starts at 1001, actor 2 at 2001.
  EXPECT_EQ(view, a->local_player()->actor_number * 1000 + 1);
  // The sender gets its own events too. Once they are back the host has handled the requests, so b
  // surely joins after them.
  ASSERT_TRUE(pump([&] { return a.spawned.size() == 1 && a.player_updates.size() == 1; }));

  ASSERT_EQ(join(b, "7777"), "joined");
  ASSERT_TRUE(pump([&] { return b.spawned.size() == 1; }));
  EXPECT_EQ(b->room_properties(), (properties{{"DATA_room", bytes{1, 2, 3}}}));
  auto players = b->players();
  ASSERT_EQ(players.size(), 2u);
  // Players come in the order in which they joined, so the creator is first and b second.
  EXPECT_EQ(players[0].nick_name, "ALPHA");
  EXPECT_TRUE(players[0].is_master_client);
  EXPECT_EQ(players[0].custom_properties, (properties{{"SYNC_race_start", false}}));
  EXPECT_TRUE(players[1].is_local);
  EXPECT_EQ(b.spawned[0].view_id, view);
  EXPECT_EQ(b.spawned[0].prefab_name, "photon_messenger");
  EXPECT_EQ(b.spawned[0].owner_actor, players[0].actor_number);
  EXPECT_FLOAT_EQ(b.spawned[0].position.y, 5);
  ASSERT_TRUE(pump([&] { return !a.entered.empty(); }));
  EXPECT_EQ(a.entered[0].nick_name, "BRAVO");
}

TEST_F(room_fixture, leaving_or_dropping_tells_the_others_removes_objects_and_passes_the_master) {
  watched_client a, b, watcher;
  connect(a);
  connect(b);
  connect(watcher);
  create(a, "", public_room(0, "ANY_LICENSE", 3));
  ASSERT_TRUE(watcher->join_lobby(""));
  ASSERT_TRUE(pump([&] { return !watcher.listed.empty(); }));
  // The room was made without a name, so the one it was given is read from the listing.
  std::string name = watcher.listed.back().name;
  ASSERT_EQ(join(b, name), "joined");
  int a_view = a->spawn("photon_messenger", {}, engine::no_rotation);
  int b_view = b->spawn("photon_messenger", {}, engine::no_rotation);
  // Waits until both clients know both objects, so that each removal below has something to
  // remove.
  ASSERT_TRUE(pump([&] { return a.spawned.size() == 2 && b.spawned.size() == 2; }));

  // The master leaves: b is told of it and of its object, and becomes the master.
  ASSERT_TRUE(a->leave_room());
  ASSERT_TRUE(pump([&] { return b.left.size() == 1; }));
  // Only the object of the one who left. That of b itself stays.
  EXPECT_EQ(b.destroyed, std::vector<int>{a_view});
  EXPECT_TRUE(b->local_player()->is_master_client);
  EXPECT_EQ(b->players().size(), 1u);
  ASSERT_TRUE(pump([&] { return a.saw("left"); }));
  EXPECT_FALSE(a->local_player().has_value());

  // A connection that ends in a room is a leave too, told at once.
  ASSERT_EQ(join(a, name), "joined");
  ASSERT_TRUE(pump([&] { return b.entered.size() == 1; }));
  b->disconnect();
  EXPECT_FALSE(b->is_connected());
  // The short bound makes sure that the end of the connection itself is noticed and not some
  // longer timeout.
  ASSERT_TRUE(pump([&] { return a.left.size() == 1; }, 1000ms));
  ASSERT_TRUE(pump([&] { return a.destroyed.size() == 1; }));
  EXPECT_EQ(a.destroyed[0], b_view);
  EXPECT_TRUE(a->local_player()->is_master_client);
  EXPECT_EQ(b.disconnected, disconnect_cause::disconnect_by_client_logic);

  // The last one out: the room is gone from the lobby.
  ASSERT_TRUE(a->leave_room());
  ASSERT_TRUE(pump([&] { return watcher.listed.back().removed_from_list; }));
  EXPECT_EQ(join(a, name), "join_failed");
}

TEST_F(room_fixture, properties_merge_in_one_order_reach_everyone_and_do_not_refire) {
  watched_client a, b;
  connect(a);
  connect(b);
  create(a, "2222", private_room());
  ASSERT_EQ(join(b, "2222"), "joined");

  // Both write the same key at once: each sees both changes, in the same order.
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(a->set_room_properties({{"n", i * 2}, {"from_a", i}}));
    // The values of a are even and those of b odd, so no write repeats the value held and each
    // fires. Twenty rounds of two make the 40 updates waited for.
    ASSERT_TRUE(b->set_room_properties({{"n", i * 2 + 1}}));
  }
  ASSERT_TRUE(pump([&] { return a.room_updates.size() == 40 && b.room_updates.size() == 40; }));
  // Compares the whole sequences. Equal final values alone would not show that the order was the
  // same.
  EXPECT_EQ(a.room_updates, b.room_updates);
  EXPECT_EQ(a->room_properties(), b->room_properties());
  EXPECT_EQ(std::get<std::int32_t>(a->room_properties().at("from_a")), 19);

  // A flag set again to what it holds fires nothing; a change of one key names only that key.
  a.room_updates.clear();
  b.room_updates.clear();
  ASSERT_TRUE(a->set_room_properties({{"SYNC_level_loaded", true}}));
  ASSERT_TRUE(b->set_room_properties({{"SYNC_level_loaded", true}}));
  // The flag and `from_a` already hold these values, so only `m` is reported. That makes two
  // updates for three requests.
  ASSERT_TRUE(b->set_room_properties({{"SYNC_level_loaded", true}, {"from_a", 19}, {"m", 1}}));
  ASSERT_TRUE(pump([&] { return a.room_updates.size() == 2 && b.room_updates.size() == 2; }));
  settle();
  EXPECT_EQ(b.room_updates.size(), 2u);
  EXPECT_EQ(b.room_updates[0], (properties{{"SYNC_level_loaded", true}}));
  EXPECT_EQ(b.room_updates[1], (properties{{"m", 1}}));

  // Player properties: the sender's own, told to both with its actor; a boat file of the test
  // scene's size arrives whole.
  bytes boat_file(23'040);
  for (std::size_t i = 0; i < boat_file.size(); ++i) {
    boat_file[i] = static_cast<std::uint8_t>('A' + i % 26);
  }
  ASSERT_TRUE(b->set_local_player_properties({{"BOAT_FILE", boat_file}}));
  ASSERT_TRUE(b->set_local_player_properties({{"BOAT_FILE", boat_file}}));  // No change.
  ASSERT_TRUE(pump([&] { return a.player_updates.size() == 1 && b.player_updates.size() == 1; }));
  settle();
  int b_actor = b->local_player()->actor_number;
  // Exactly one update each, although the file was set twice, and the sender hears of its own
  // change like the other does.
  for (auto* one : {&a, &b}) {
    ASSERT_EQ(one->player_updates.size(), 1u);
    EXPECT_EQ(one->player_updates[0].first, b_actor);
    EXPECT_EQ(std::get<bytes>(one->player_updates[0].second.at("BOAT_FILE")), boat_file);
  }
  auto players = a->players();
  EXPECT_TRUE(players[0].custom_properties.empty());
  EXPECT_EQ(std::get<bytes>(players[1].custom_properties.at("BOAT_FILE")), boat_file);
}

TEST_F(room_fixture, a_player_may_store_no_more_than_the_limit) {
  watched_client a;
  connect(a);
  create(a, "", private_room());
  // Seven records of 32 KiB fit in 256 KiB, the eighth does not (the keys count too).
  for (int i = 0; i < 8; ++i) {
    // Returns true for the eighth as well, since the request is sent. The total is refused later,
    // and all that shows is that no update comes.
    ASSERT_TRUE(a->set_local_player_properties({{"k" + std::to_string(i), bytes(32 * 1024, 1)}}));
  }
  ASSERT_TRUE(a->set_local_player_properties({{"small", 1}}));
  ASSERT_TRUE(pump([&] { return a.player_updates.size() == 8; }));
  settle();
  // Seven updates for k0 to k6 and one for `small`. The refused k7 leaves no gap and does not stop
  // later, smaller writes.
  EXPECT_EQ(a.player_updates.size(), 8u);
  EXPECT_FALSE(a.player_updates[6].second.contains("k7"));
  EXPECT_TRUE(a.player_updates[7].second.contains("small"));
}

TEST_F(room_fixture, streams_reach_the_others_stamped_with_the_shared_clock) {
  watched_client a, b;
  connect(a);
  connect(b);
  create(a, "3333", private_room());
  ASSERT_EQ(join(b, "3333"), "joined");
  int view = a->spawn("photon_messenger", {}, engine::no_rotation);
  ASSERT_TRUE(pump([&] { return b.spawned.size() == 1; }));
  // Let the first pings set both clocks.
  settle(700ms);
  // The difference is read as signed, so b being a little ahead gives a small negative number and
  // not a huge one.
  auto gap = static_cast<std::int32_t>(a->server_timestamp() - b->server_timestamp());
  EXPECT_LE(std::abs(gap), 5);

  ASSERT_TRUE(a->send_stream(view, {9, 8, 7}));
  ASSERT_TRUE(pump([&] { return b.ticks.size() == 1; }));
  EXPECT_EQ(b.ticks[0].view_id, view);
  EXPECT_EQ(b.ticks[0].payload, (bytes{9, 8, 7}));
  auto age = static_cast<std::int32_t>(b->server_timestamp() - b.ticks[0].sent_ms);
  // The two clocks may differ by up to 5 ms, so a message can seem to arrive slightly before it
  // was sent.
  EXPECT_GE(age, -5);
  EXPECT_LE(age, 100);
  settle();
  EXPECT_TRUE(a.ticks.empty());             // Not back to the sender.
  EXPECT_FALSE(b->send_stream(view, {1}));  // Not b's object.

  // A flood is cut to the rate: far fewer than sent get through.
  b.ticks.clear();
  // Results are not checked, as some of these are meant to be dropped. The bounds below are wide
  // because the number that gets through depends on timing.
  for (int i = 0; i < 200; ++i) {
    a->send_stream(view, {static_cast<std::uint8_t>(i)});
  }
  settle(200ms);
  EXPECT_GE(b.ticks.size(), 5u);
  EXPECT_LE(b.ticks.size(), 25u);
}

TEST_F(room_fixture, disconnect_causes) {
  watched_client a, b, nobody;
  connect(a);
  connect(b);
  create(b, "5555", private_room());
  a->disconnect();
  EXPECT_FALSE(a.disconnected.has_value());  // Told in poll, not in the call.
  ASSERT_TRUE(pump([&] { return a.disconnected.has_value(); }));
  EXPECT_EQ(a.disconnected, disconnect_cause::disconnect_by_client_logic);

  // Read while the host is still there, because the last part connects to the same address after
  // it has gone.
  auto gone = address();
  stop_host();
  host.reset();
  ASSERT_TRUE(pump([&] { return b.disconnected.has_value(); }));
  EXPECT_EQ(b.disconnected, disconnect_cause::disconnect_by_server_logic);
  EXPECT_FALSE(b->in_room());

  // No one answers at that port now.
  polled.push_back(&nobody);
  // True although nobody listens: the address is well formed and the attempt has begun. The
  // refusal follows as an event.
  ASSERT_TRUE(nobody->connect(gone, test_version));
  ASSERT_TRUE(pump([&] { return nobody.disconnected.has_value(); }, 6000ms));
  EXPECT_EQ(nobody.disconnected, disconnect_cause::refused);
}

}  // namespace
}  // namespace kelvara::services
