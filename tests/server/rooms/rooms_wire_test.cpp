#include <random>

#include <gtest/gtest.h>

#include "protocol/rooms.h"

namespace kelvara::protocol::rooms {
namespace {

bytes record(std::size_t size) {
  return bytes(size, 0x5a);
}

std::vector<client_message> client_samples() {
  properties mixed = {
      {"flag", true}, {"C0", -42}, {"C1", std::string("pro")}, {"DATA_boat", record(23'040)}};
  return {hello{protocol_version, "2.6"},
          ping{0xfffffff0u},
          set_nick{"KELVARA 0042"},
          join_lobby{"CustomSQLLobby"},
          leave_lobby{},
          create_room{"1234", "", 2, false, mixed, {"C0", "C1"}},
          join_room{"1234"},
          join_random{"CustomSQLLobby", "C0 = 0;", 2},
          leave_room{},
          set_room_properties{mixed},
          set_player_properties{{{"SYNC_race_over", false}}},
          spawn{{1001, 1, "photon_messenger", {0, 5, 0}, {1, 0, 0, 0}}},
          stream{1001, 77, bytes{1, 2, 3}}};
}

TEST(rooms_wire, every_message_comes_back_as_it_was_sent) {
  for (const auto& message : client_samples()) {
    auto data = encode(message);
    auto back = decode_client_message(data.data(), data.size());
    ASSERT_TRUE(back.has_value()) << message.index();
    EXPECT_EQ(back->index(), message.index());
    EXPECT_EQ(encode(*back), data);
    // A host message is never taken for a client one.
    EXPECT_FALSE(decode_host_message(data.data(), data.size()).has_value());
  }
  joined_room snapshot{"r",
                       2,
                       1,
                       {{"DATA_room", record(100)}},
                       {{1, "a", {{"x", 1}}}, {2, "b", {}}},
                       {{1001, 1, "photon_messenger", {1, 2, 3}, {0, 0, 1, 0}}}};
  std::vector<host_message> host_samples = {
      welcome{5},
      pong{1, 2},
      joined_lobby{},
      room_list{{{"r", 1, 2, true, false, {{"C0", 0}}}, {"s", 0, 2, true, true, {}}}},
      created_room{},
      create_failed{},
      snapshot,
      join_failed{},
      join_random_failed{},
      left_room{},
      player_entered{{3, "c", {{"k", std::string("v")}}}},
      player_left{3, 1},
      room_properties_changed{{{"SYNC_level_loaded", true}}},
      player_properties_changed{2, {{"FLAG_disqualified", true}}},
      object_spawned{{2001, 2, "p", {}, {}}},
      object_destroyed{2001},
      stream_relay{2001, 9, bytes(40, 7)}};
  for (const auto& message : host_samples) {
    auto data = encode(message);
    auto back = decode_host_message(data.data(), data.size());
    ASSERT_TRUE(back.has_value()) << message.index();
    EXPECT_EQ(encode(*back), data);
  }
}

TEST(rooms_wire, truncated_padded_oversize_and_mistyped_packets_are_refused) {
  for (const auto& message : client_samples()) {
    auto data = encode(message);
    for (std::size_t cut = 0; cut < data.size(); cut += 1 + data.size() / 64) {
      EXPECT_FALSE(decode_client_message(data.data(), cut).has_value()) << message.index();
    }
    data.push_back(0);
    EXPECT_FALSE(decode_client_message(data.data(), data.size()).has_value());
  }
  auto refused = [](const client_message& message) {
    auto data = encode(message);
    return !decode_client_message(data.data(), data.size()).has_value();
  };
  EXPECT_TRUE(refused(set_room_properties{{{std::string(65, 'k'), 1}}}));
  EXPECT_FALSE(refused(set_room_properties{{{std::string(64, 'k'), 1}}}));
  EXPECT_TRUE(refused(set_room_properties{{{"k", record(max_value_size + 1)}}}));
  EXPECT_FALSE(refused(set_room_properties{{{"k", record(max_value_size)}}}));
  EXPECT_TRUE(refused(set_room_properties{{{"", 1}}}));
  properties many;
  for (std::size_t i = 0; i <= max_keys_per_change; ++i) {
    many["k" + std::to_string(i)] = 1;
  }
  EXPECT_TRUE(refused(set_player_properties{many}));
  EXPECT_TRUE(refused(join_room{std::string(65, 'n')}));
  EXPECT_TRUE(refused(stream{1, 1, record(max_stream_payload + 1)}));
  EXPECT_TRUE(refused(spawn{{1001, 1, "p", {std::numeric_limits<float>::infinity(), 0, 0}, {}}}));

  // A flag must be 0 or 1, a property type one of four, a kind one that exists.
  auto flag = encode(client_message{set_room_properties{{{"f", true}}}});
  flag.back() = 2;
  EXPECT_FALSE(decode_client_message(flag.data(), flag.size()).has_value());
  auto typed = encode(client_message{set_room_properties{{{"f", true}}}});
  typed[typed.size() - 2] = 9;
  EXPECT_FALSE(decode_client_message(typed.data(), typed.size()).has_value());
  std::uint8_t unknown[] = {200, 0, 0};
  EXPECT_FALSE(decode_client_message(unknown, sizeof unknown).has_value());
  EXPECT_FALSE(decode_host_message(unknown, sizeof unknown).has_value());
}

TEST(rooms_wire, random_and_mutated_bytes_never_break_the_decoders) {
  std::mt19937 random(1234);
  std::vector<bytes> seeds;
  for (const auto& message : client_samples()) {
    seeds.push_back(encode(message));
  }
  for (int round = 0; round < 20'000; ++round) {
    bytes data;
    if (round % 2 == 0) {
      data.resize(random() % 300);
      for (auto& b : data) {
        b = static_cast<std::uint8_t>(random());
      }
      data.empty() || (data[0] = static_cast<std::uint8_t>(1 + random() % 80));
    } else {
      data = seeds[random() % seeds.size()];
      for (int flips = 0; flips < 4; ++flips) {
        data[random() % data.size()] = static_cast<std::uint8_t>(random());
      }
    }
    // Whatever decodes must encode back to the very same bytes: nothing was half read.
    if (auto message = decode_client_message(data.data(), data.size())) {
      EXPECT_EQ(encode(*message), data);
    }
    if (auto message = decode_host_message(data.data(), data.size())) {
      EXPECT_EQ(encode(*message), data);
    }
  }
}

}  // namespace
}  // namespace kelvara::protocol::rooms
