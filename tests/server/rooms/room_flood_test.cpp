// One address floods the room host with every peer it can open and a storm of pings on each, from
// a process of its own; a player elsewhere still hosts a match, and the host's memory stays small.

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include <enet/enet.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "protocol/rooms.h"
#include "services/rooms/room_fixture.h"

namespace kelvara::services {
namespace {

namespace wire = protocol::rooms;

/// A number of kilobytes from this process's status, such as "VmRSS" or its peak "VmHWM".
long status_kb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with(field + ":")) {
      return std::stol(line.substr(field.size() + 1));
    }
  }
  return -1;
}

/// What the flooding process saw of its peers.
struct flood_outcome {
  int at_once = 0;  ///< The most peers it held at the same time.
  int cut_off = 0;
};

constexpr int flood_peers = 4000;
constexpr auto flood_time = std::chrono::seconds(6);
constexpr int pings_per_round = 200;

/// The flood, run in a child: as many peers as the host has slots, each that gets in greets the
/// host and then sends pings as fast as ENet takes them.
flood_outcome flood(std::uint16_t port) {
  ENetAddress own{};
  enet_address_set_host(&own, "127.0.0.2");
  ENetHost* host = enet_host_create(&own, flood_peers, wire::channel_count, 0, 0);
  if (!host) {
    return {-1, -1};
  }
  ENetAddress target{};
  enet_address_set_host(&target, "127.0.0.1");
  target.port = port;
  for (int i = 0; i < flood_peers; ++i) {
    enet_host_connect(host, &target, wire::channel_count, 0);
  }
  const auto hello = wire::encode(wire::hello{wire::protocol_version, test_version});
  const auto ping = wire::encode(wire::ping{1});
  std::vector<ENetPeer*> live;
  flood_outcome seen;
  const auto end = std::chrono::steady_clock::now() + flood_time;
  while (std::chrono::steady_clock::now() < end) {
    ENetEvent event;
    while (enet_host_service(host, &event, 0) > 0) {
      if (event.type == ENET_EVENT_TYPE_CONNECT) {
        live.push_back(event.peer);
        seen.at_once = std::max(seen.at_once, static_cast<int>(live.size()));
        enet_peer_send(event.peer, wire::reliable_channel,
                       enet_packet_create(hello.data(), hello.size(), ENET_PACKET_FLAG_RELIABLE));
      } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
        // Connections never let in time out too; only the ones that were in count.
        if (std::erase(live, event.peer) > 0) {
          ++seen.cut_off;
        }
      } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
        enet_packet_destroy(event.packet);
      }
    }
    for (auto* peer : live) {
      for (int i = 0; i < pings_per_round; ++i) {
        enet_peer_send(peer, wire::reliable_channel,
                       enet_packet_create(ping.data(), ping.size(), ENET_PACKET_FLAG_RELIABLE));
      }
    }
    enet_host_flush(host);
  }
  enet_host_destroy(host);
  return seen;
}

TEST_F(room_fixture, one_flooding_address_neither_fills_the_host_nor_its_memory) {
  const long before_kb = status_kb("VmRSS");
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const auto seen = flood(host->port());
    const int numbers[2] = {seen.at_once, seen.cut_off};
    const auto written = write(report[1], numbers, sizeof numbers);
    _exit(written == sizeof numbers ? 0 : 1);
  }
  close(report[1]);

  // While the flood runs, a player from another address still hosts a match.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  watched_client player;
  connect(player);
  create(player, "while-flooded");

  int numbers[2] = {0, 0};
  EXPECT_EQ(read(report[0], numbers, sizeof numbers), static_cast<ssize_t>(sizeof numbers));
  close(report[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const auto [at_once, cut_off] = numbers;
  EXPECT_GE(at_once, 1);
  EXPECT_LE(at_once, 8) << "peers that one address holds at once";
  EXPECT_GE(cut_off, 1) << "a peer that floods is cut off";

  const long peak_kb = status_kb("VmHWM");
  std::printf("room host under flood: %d peers at once, %d cut off, %ld MB before, %ld MB peak\n",
              at_once, cut_off, before_kb / 1024, peak_kb / 1024);
  EXPECT_LT(peak_kb, 100 * 1024);
  // After the flood, what it took is handed back.
  settle(std::chrono::milliseconds(1500));
  const long after_kb = status_kb("VmRSS");
  std::printf("room host after the flood: %ld MB\n", after_kb / 1024);
  EXPECT_LT(after_kb, before_kb + 20 * 1024);
  EXPECT_TRUE(player->in_room());
}

}  // namespace
}  // namespace kelvara::services
