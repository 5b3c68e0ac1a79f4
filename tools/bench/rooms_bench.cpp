// Many players streaming in many rooms on one room host, on loopback: how much of one core the
// host's thread needs. Bounded in players and in time; stops by itself.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>
#include <pthread.h>
#include <sys/resource.h>

#include "server/rooms/room_host.h"
#include "services/rooms/enet_room_client.h"

namespace {

using namespace kelvara;
using steady = std::chrono::steady_clock;

constexpr auto stream_interval = std::chrono::milliseconds(100);  // 10 ticks a second.
constexpr std::size_t payload_size = 48;  ///< Gear, rpm, throttle, speed, horn and a pose.
// Applies to each of the two set-up waits on its own, connecting and then filling the rooms, so
// set-up can last up to two minutes.
constexpr auto setup_limit = std::chrono::seconds(60);

// Reads the CPU clock of one thread, which stands still while that thread sleeps. The thread must
// not have been joined yet, because its handle is gone afterwards. A failed reading gives 0. Two
// seconds and 500,000,000 ns come back as 2.5.
double thread_cpu_seconds(std::thread& thread) {
  clockid_t id;
  timespec at{};
  if (pthread_getcpuclockid(thread.native_handle(), &id) != 0 || clock_gettime(id, &at) != 0) {
    return 0;
  }
  return static_cast<double>(at.tv_sec) + static_cast<double>(at.tv_nsec) * 1e-9;
}

/// Every client polled once; true when `done` holds for all of them.
template <typename predicate>
bool poll_until(std::vector<std::unique_ptr<services::room_client>>& clients, predicate done,
                steady::duration limit) {
  auto deadline = steady::now() + limit;
  // The limit is tested between rounds only, so a round that has begun still reaches every client.
  while (steady::now() < deadline) {
    bool all = true;
    for (std::size_t i = 0; i < clients.size(); ++i) {
      clients[i]->poll();
      bool one = done(i);  // Always called: it may act for the client.
      all = all && one;
    }
    if (all) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Streams from many players in many rooms through one room host on loopback"};
  int client_count = 1000;
  double seconds = 10;
  app.add_option("--clients", client_count, "Players, two a room")->check(CLI::Range(2, 3000));
  app.add_option("--seconds", seconds, "How long they stream")->check(CLI::Range(1.0, 120.0));
  CLI11_PARSE(app, argc, argv);
  // Players go in pairs, an even index and the odd one after it. An odd count loses one, so 7
  // becomes 6, and the range above keeps at least one pair.
  client_count -= client_count % 2;

  // One socket a player: lift the open-file limit as far as it goes.
  rlimit files{};
  // A process may raise its own soft limit up to the hard one. If either call fails, the bench
  // goes on with the limit it has.
  if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }

  server::rooms::room_host host("127.0.0.1", 0);
  // Every player of the bench comes from one address.
  host.set_peers_per_address(static_cast<std::size_t>(client_count));
  std::string address = "127.0.0.1:" + std::to_string(host.port());
  // The host gets a thread of its own so that its CPU time can be read apart from that of the
  // clients, which the main thread polls.
  std::thread host_thread([&host] { host.run(); });

  std::vector<std::unique_ptr<services::room_client>> clients;
  // Zero marks a player who has not spawned yet; the set-up loop below tries again for as long as
  // it finds zero.
  std::vector<int> views(client_count, 0);
  std::size_t received = 0;
  for (int i = 0; i < client_count; ++i) {
    clients.push_back(services::make_enet_room_client());
    clients.back()->on_stream_tick.listen(
        [&received](const services::stream_tick&) { ++received; });
    clients.back()->connect(address, "bench");
  }
  bool ready = poll_until(
      clients, [&](std::size_t i) { return clients[i]->is_connected(); }, setup_limit);
  services::room_options hidden;
  hidden.is_visible = false;
  // Even players create the rooms: player 4 makes bench-2, which player 5 joins later. If
  // connecting failed, the loop does not run at all.
  for (int i = 0; ready && i < client_count; i += 2) {
    clients[i]->create_room("bench-" + std::to_string(i / 2), hidden, "");
  }
  ready = ready &&
          poll_until(
              clients,
              [&](std::size_t i) {
                // An odd player asks only once the partner is inside, since the room is sure to
                // exist by then. The request is repeated each round until it takes effect.
                if (i % 2 == 1 && !clients[i]->in_room() && clients[i - 1]->in_room()) {
                  clients[i]->join_room("bench-" + std::to_string(i / 2));
                }
                if (clients[i]->in_room() && views[i] == 0) {
                  views[i] = clients[i]->spawn("photon_messenger", {0, 5, 0}, engine::no_rotation);
                }
                // Both players must see each other, so a room that holds only its creator keeps
                // the wait going.
                return clients[i]->in_room() && clients[i]->players().size() == 2;
              },
              setup_limit);
  if (!ready) {
    std::fprintf(stderr, "rooms-bench: the players did not all get into their rooms\n");
    // The thread has to be joined before leaving, because destroying a joinable std::thread ends
    // the program.
    host.stop();
    host_thread.join();
    return 1;
  }

  // Let the spawns arrive, then stream.
  poll_until(
      clients, [](std::size_t) { return false; }, std::chrono::milliseconds(300));
  // Drops anything counted during set-up, so that the received count starts together with the sent
  // one.
  received = 0;
  std::size_t sent = 0;
  std::vector<steady::time_point> next_send(client_count);
  auto start = steady::now();
  for (int i = 0; i < client_count; ++i) {
    // Multiplying before dividing matters in whole milliseconds: of 1000 clients, number 250
    // starts at 100 * 250 / 1000 = 25 ms, while 100 / 1000 first would start them all at 0.
    next_send[i] = start + stream_interval * i / client_count;  // Spread over one interval.
  }
  double cpu_before = thread_cpu_seconds(host_thread);
  auto end =
      start + std::chrono::duration_cast<steady::duration>(std::chrono::duration<double>(seconds));
  services::bytes payload(payload_size, 0x42);
  while (steady::now() < end) {
    auto now = steady::now();
    for (int i = 0; i < client_count; ++i) {
      if (now >= next_send[i]) {
        // Counts on from the time the tick was due and not from now, so delays do not add up: a
        // tick due at 125 ms but sent at 131 is followed by one due at 225.
        next_send[i] += stream_interval;
        sent += clients[i]->send_stream(views[i], payload) ? 1 : 0;
      }
      clients[i]->poll();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The measured time is used in place of the requested one, since the last round may overrun.
  // Both readings come before the disconnects, which keeps the teardown out of the result.
  double elapsed = std::chrono::duration<double>(steady::now() - start).count();
  double cpu = thread_cpu_seconds(host_thread) - cpu_before;

  for (auto& client : clients) {
    client->disconnect();
    client->poll();
  }
  host.stop();
  host_thread.join();

  double share = cpu / elapsed;
  std::printf(
      "{\"clients\": %d, \"rooms\": %d, \"seconds\": %.1f, \"ticks_sent\": %zu, "
      "\"ticks_relayed_and_received\": %zu, \"host_cpu_s\": %.2f, \"host_cpu_share\": %.3f}\n",
      client_count, client_count / 2, elapsed, sent, received, cpu, share);
  // The figures are already printed by now, so a run that ends with code 2 still leaves its result
  // line on standard output.
  if (share >= 1.0) {
    std::fprintf(stderr, "rooms-bench: the host needs more than one core\n");
    return 2;
  }
  return 0;
}
