// How fast the page around a player comes back with a full leaderboard and many clients at once.
// Starts a server on loopback with a temporary data folder, ranks 100,000 players directly in its
// database, then lets many clients at once (64 unless told) ask for the page around random players.
// Prints the latencies.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <httplib.h>
#include <stdlib.h>

#include "protocol/backend.h"
#include "server/backend.h"
#include "server/http_server.h"
#include "server/sqlite.h"

namespace {

using namespace kelvara;
using steady = std::chrono::steady_clock;

constexpr int ranked_players = 100'000;
constexpr int requests_per_client = 200;
constexpr int page_rows = 25;
constexpr auto time_limit = std::chrono::seconds(60);
/// Monday 6 May 2024, 12:00 UTC: a quiet moment of an ordinary week.
constexpr protocol::unix_ms bench_time = 1'714'953'600'000 + 12 * 3'600'000;

std::string seeded_id(int index) {
  return fmt::format("BENCH{:011}", index);
}

void seed(server::store& store) {
  std::mt19937 random(7);
  // Quarter-mile times from 9 to 40 s, as the game stores them: 1000000 - milliseconds.
  std::uniform_int_distribution<int> value(1'000'000 - 40'000, 1'000'000 - 9'000);
  auto db = store.connect();
  server::sql::transaction transaction(*db);
  auto player = db->prepare("INSERT INTO players(player_id, entity_id, created) VALUES(?, ?, 0)");
  auto stat = db->prepare(
      "INSERT INTO stats(player_id, statistic, value, updated) VALUES(?, 'test_00', ?, ?)");
  for (int i = 0; i < ranked_players; ++i) {
    const std::string id = seeded_id(i);
    player.reset().bind_all(id, "E" + id).run();
    stat.reset().bind_all(id, value(random), i).run();
  }
  transaction.commit();
}

double percentile(std::vector<double>& sorted, double p) {
  const auto at = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1));
  return sorted[at];
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Times the page of the fastest times around a player, with many clients at once."};
  int clients = 64;
  app.add_option("--clients", clients, "Clients asking at once")->check(CLI::Range(1, 4096));
  CLI11_PARSE(app, argc, argv);

  std::string pattern = (std::filesystem::temp_directory_path() / "kelvara-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    fmt::print(stderr, "could not make a temporary folder\n");
    return 1;
  }
  const std::filesystem::path folder = pattern;
  int status = 0;
  {
    server::manual_clock clock(bench_time);
    // Every client is a new account from this one address: far more than one router makes.
    server::backend::options options;
    options.device_accounts_hourly.failures = clients;
    options.device_accounts_daily.failures = clients;
    server::backend backend(folder, clock, options);
    const auto seed_start = steady::now();
    seed(backend.store());
    fmt::print("seeded {} ranked players in {:.1f} s\n", ranked_players,
               std::chrono::duration<double>(steady::now() - seed_start).count());

    server::http_server http(backend, {.host = "127.0.0.1", .port = 0});
    const int port = http.bind();
    http.start();

    // Every client signs in first, one after another: sign-ins wait for the disk, and the
    // measurement is of reads.
    std::vector<std::string> tickets;
    {
      httplib::Client client("127.0.0.1", port);
      for (int c = 0; c < clients; ++c) {
        const protocol::device_login_request login{.device_model = "bench",
                                                   .device_id = fmt::format("bench-{}", c),
                                                   .device_secret = "bench-secret-0123456789"};
        const auto signed_in = client.Post("/api/LoginWithAndroidDeviceID",
                                           protocol::to_json(login), "application/json");
        const auto result =
            protocol::from_json<protocol::login_result>(signed_in ? signed_in->body : "");
        if (!result) {
          fmt::print(stderr, "client {} could not sign in\n", c);
          return 1;
        }
        tickets.push_back(result->session_ticket);
      }
    }

    std::vector<std::vector<double>> latencies(clients);
    // Each client's first answer also waits for its connection to be taken.
    std::vector<double> first_answers(clients, 0);
    std::vector<std::thread> threads;
    const auto deadline = steady::now() + time_limit;
    for (int c = 0; c < clients; ++c) {
      threads.emplace_back([&, c] {
        httplib::Client client("127.0.0.1", port);
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        const httplib::Headers headers{{"X-Authorization", tickets[c]}};
        std::mt19937 random(static_cast<unsigned>(c));
        std::uniform_int_distribution<int> who(0, ranked_players - 1);
        for (int r = 0; r < requests_per_client && steady::now() < deadline; ++r) {
          const protocol::leaderboard_around_player_request request{
              std::string(protocol::fastest_times_statistic), seeded_id(who(random)), page_rows};
          const auto start = steady::now();
          const auto res = client.Post("/api/GetLeaderboardAroundPlayer", headers,
                                       protocol::to_json(request), "application/json");
          const auto took = std::chrono::duration<double, std::milli>(steady::now() - start);
          if (!res || res->status != 200) {
            fmt::print(stderr, "a page failed: {}\n",
                       res ? res->body : httplib::to_string(res.error()));
            continue;
          }
          latencies[c].push_back(took.count());
          if (r == 0) {
            first_answers[c] = took.count();
          }
        }
      });
    }
    for (auto& thread : threads) {
      thread.join();
    }
    http.stop();

    std::vector<double> all;
    for (const auto& one : latencies) {
      all.insert(all.end(), one.begin(), one.end());
    }
    const std::size_t expected = static_cast<std::size_t>(clients) * requests_per_client;
    if (all.empty()) {
      fmt::print(stderr, "no request succeeded\n");
      status = 1;
    } else {
      std::sort(all.begin(), all.end());
      fmt::print(
          "{} of {} around-player pages, {} clients: p50 {:.2f} ms, p99 {:.2f} ms, "
          "max {:.2f} ms\n",
          all.size(), expected, clients, percentile(all, 0.50), percentile(all, 0.99), all.back());
      fmt::print("slowest first answer of a client (with its connection) {:.2f} ms\n",
                 *std::max_element(first_answers.begin(), first_answers.end()));
      status = all.size() == expected ? 0 : 1;
    }
  }
  std::filesystem::remove_all(folder);
  return status;
}
