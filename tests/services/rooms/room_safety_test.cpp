/*
 * Puts the host and the client under bad input over real ENet connections and checks that those
 * who behave are not disturbed. Three tests aim at the host, with damaged packets, forged object
 * numbers and guessed room names; the fourth turns this round and lets a fake host talk to a real
 * client. The noise comes from generators with fixed seeds.
 */
#include <random>

#include <gtest/gtest.h>

#include "room_fixture.h"

namespace kelvara::services {
namespace {

using namespace std::chrono_literals;
namespace wire = protocol::rooms;

room_options hidden_room(int max_players = 2) {
  room_options options;
  options.is_visible = false;
  options.max_players = max_players;
  return options;
}

wire::bytes random_bytes(std::mt19937& random, std::size_t size) {
  wire::bytes data(size);
  for (auto& b : data) {
    b = static_cast<std::uint8_t>(random());
  }
  return data;
}

TEST_F(room_fixture, garbage_packets_harm_neither_the_host_nor_the_players) {
  watched_client a, b;
  connect(a);
  connect(b);
  create(a, "9090", hidden_room());
  ASSERT_EQ(join(b, "9090"), "joined");

  std::mt19937 random(99);
  std::vector<wire::bytes> valid = {
      wire::encode(wire::client_message{wire::join_room{"9090"}}),
      wire::encode(wire::client_message{wire::set_room_properties{{{"k", 1}}}}),
      wire::encode(wire::client_message{wire::create_room{"x", "", 2, true, {}, {"C0"}}}),
      wire::encode(wire::client_message{wire::stream{1001, 5, {1, 2}}}),
  };
  // A key over 64 bytes, sent raw past the client's own checks.
  wire::bytes long_key = {static_cast<std::uint8_t>(valid[1][0]), 1, 0, 65, 0};
  long_key.insert(long_key.end(), 65, 'k');
  long_key.insert(long_key.end(), {1, 1, 0, 0, 0});
  int dropped = 0;
  for (int round = 0; round < 6; ++round) {
    raw_peer raw(host->port());
    ASSERT_TRUE(raw.wait_connected());
    // Odd rounds say hello first, so the garbage meets the host both before and after the
    // handshake.
    if (round % 2 == 1) {
      raw.say(wire::hello{wire::protocol_version, test_version});
    }
    raw.send(long_key);
    // Of every three packets the first is noise of 0 to 199 bytes, the second a damaged valid
    // message and the third a valid one as it stands.
    for (int i = 0; i < 150; ++i) {
      wire::bytes data =
          i % 3 == 0 ? random_bytes(random, random() % 200) : valid[random() % valid.size()];
      if (i % 3 == 1 && !data.empty()) {
        // The mask is 1 to 255, never 0, so the byte surely changes. The cut that follows takes at
        // most size - 1 bytes: of ten bytes, one to ten remain.
        data[random() % data.size()] ^= static_cast<std::uint8_t>(1 + random() % 255);
        data.resize(data.size() - random() % data.size());
      }
      raw.send(data, static_cast<std::uint8_t>(i % 2));
    }
    raw.service(100);
    dropped += raw.disconnected() ? 1 : 0;
  }
  EXPECT_GT(dropped, 0);  // A peer that keeps sending garbage is sent away.

  // The room goes on as before, and new players are served.
  ASSERT_TRUE(a->set_room_properties({{"after", true}}));
  ASSERT_TRUE(pump([&] { return b->room_properties().contains("after"); }));
  // The raw peers tried to set k. They could not get into the room to do so, as a and b fill its
  // two places.
  EXPECT_FALSE(a->room_properties().contains("k"));
  EXPECT_EQ(a->players().size(), 2u);
  watched_client c;
  connect(c);
  // The room is still full, so join_failed is the right answer; an empty string would mean that
  // the host gave none.
  EXPECT_EQ(join(c, "9090"), "join_failed");
}

TEST_F(room_fixture, the_host_holds_a_lying_client_to_its_own_objects) {
  watched_client a;
  connect(a);
  create(a, "8080", hidden_room(3));
  int view = a->spawn("photon_messenger", {}, engine::no_rotation);
  ASSERT_TRUE(pump([&] { return a.spawned.size() == 1; }));

  raw_peer liar(host->port());
  ASSERT_TRUE(liar.wait_connected());
  liar.say(wire::hello{wire::protocol_version, test_version});
  liar.say(wire::join_room{"8080"});
  ASSERT_TRUE(pump([&] { return a.entered.size() == 1; }));
  int liar_actor = a.entered[0].actor_number;
  // Streams for a's object, an object in a's numbers and one taken already: none goes through.
  liar.say(wire::stream{view, 1, {1}}, wire::stream_channel);
  liar.say(wire::spawn{{view, liar_actor, "photon_messenger", {}, {}}});
  liar.say(wire::spawn{{view + 1, liar_actor, "photon_messenger", {}, {}}});
  // An actor's numbers lie in its own block of a thousand and begin at 1: actor 2 may use 2001,
  // but 2000 is turned down like the two before.
  liar.say(wire::spawn{{liar_actor * 1000, liar_actor, "photon_messenger", {}, {}}});
  // Its own object is fine, and a stream of it reaches a.
  liar.say(wire::spawn{{liar_actor * 1000 + 1, a->local_player()->actor_number, "p", {}, {}}});
  liar.say(wire::stream{liar_actor * 1000 + 1, 1, {2}}, wire::stream_channel);
  ASSERT_TRUE(pump([&] {
    liar.service(1);
    return a.ticks.size() == 1;
  }));
  // Leaves time for a refused message to turn up after all; without it the counts below could pass
  // too early.
  settle();
  ASSERT_EQ(a.spawned.size(), 2u);
  EXPECT_EQ(a.spawned[1].view_id, liar_actor * 1000 + 1);
  // The accepted spawn named a as its owner, yet a must be told the liar's number: the owner
  // follows from who sent the message, not from what it says.
  EXPECT_EQ(a.spawned[1].owner_actor, liar_actor);
  EXPECT_EQ(a.ticks[0].payload, (bytes{2}));
}

TEST_F(room_fixture, failed_joins_by_name_are_throttled) {
  watched_client a, guesser, friend_;
  connect(a);
  connect(guesser);
  connect(friend_);
  // Three places, so that a full room is never the reason for a failed join.
  create(a, "4321", hidden_room(3));
  for (int code = 0; code < 10; ++code) {
    ASSERT_EQ(join(guesser, std::to_string(1000 + code)), "join_failed");
  }
  // Even the right code is refused now; so is telling a taken name by creating it.
  EXPECT_EQ(join(guesser, "4321"), "join_failed");
  auto before = guesser.events.size();
  ASSERT_TRUE(guesser->create_room("4321", hidden_room(), ""));
  EXPECT_EQ(outcome(guesser, before), "create_failed");
  // Another player behind the same address is not held back.
  EXPECT_EQ(join(friend_, "4321"), "joined");

  // Moves the host's clock on by 61 seconds without waiting; the throttle must have run out by
  // then.
  skipped_ms += 61'000;
  EXPECT_EQ(join(guesser, "4321"), "joined");
}

TEST_F(room_fixture, a_client_survives_a_host_that_talks_nonsense) {
  ENetAddress address{};
  enet_address_set_host(&address, "127.0.0.1");
  address.port = 0;
  ENetHost* fake = enet_host_create(&address, 4, wire::channel_count, 0, 0);
  ASSERT_NE(fake, nullptr);
  ENetAddress bound{};
  enet_socket_get_address(fake->socket, &bound);

  watched_client a;
  // Registered by hand, since the fixture's connect would go to the real host and would not serve
  // the fake one.
  polled.push_back(&a);
  ASSERT_TRUE(a->connect("127.0.0.1:" + std::to_string(bound.port), test_version));
  std::mt19937 random(7);
  ENetPeer* peer = nullptr;
  auto serve = [&] {
    ENetEvent event;
    while (enet_host_service(fake, &event, 0) > 0) {
      if (event.type == ENET_EVENT_TYPE_CONNECT) {
        peer = event.peer;
      } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
        enet_packet_destroy(event.packet);
      }
    }
  };
  auto send = [&](const wire::bytes& data) {
    // peer must be set, so nothing may be sent before the first pump has seen the connect event.
    // Packets wait in ENet's queue until the next service or flush.
    enet_peer_send(peer, 0,
                   enet_packet_create(data.data(), data.size(), ENET_PACKET_FLAG_RELIABLE));
  };
  ASSERT_TRUE(pump([&] {
    serve();
    return peer != nullptr;
  }));
  send(wire::encode(wire::host_message{wire::welcome{123}}));
  ASSERT_TRUE(pump([&] {
    serve();
    return a->is_connected();
  }));
  // Messages out of place, then noise.
  std::vector<wire::host_message> out_of_place = {wire::player_left{5, 5},
                                                  wire::object_destroyed{7},
                                                  wire::left_room{},
                                                  wire::room_properties_changed{{{"k", 1}}},
                                                  wire::stream_relay{1, 1, {}},
                                                  wire::joined_room{"unasked", 1, 1, {}, {}, {}},
                                                  wire::welcome{0}};
  for (const auto& message : out_of_place) {
    send(wire::encode(message));
  }
  for (int i = 0; i < 500; ++i) {
    auto data = random_bytes(random, random() % 120);
    if (!data.empty()) {
      data[0] = static_cast<std::uint8_t>(64 + random() % 20);
    }
    send(data);
  }
  enet_host_flush(fake);
  // settle would not do here, because the fake host has to be served meanwhile.
  pump(
      [&] {
        serve();
        return false;
      },
      300ms);
  EXPECT_TRUE(a->is_connected());
  EXPECT_FALSE(a->in_room());
  // The whole list is compared: a second connected from the late welcome, or a joined from the
  // unasked room, would fail it.
  EXPECT_TRUE(a.events == std::vector<std::string>{"connected"});
  a->disconnect();
  a->poll();
  enet_host_destroy(fake);
}

}  // namespace
}  // namespace kelvara::services
