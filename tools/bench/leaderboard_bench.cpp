// How many pages of the fastest times around a player the servers give a second, with a full
// leaderboard and many clients at once, and how long the slowest take. Each target is a set of
// real kelvara-server processes on loopback: one on a data folder (SQLite), one on PostgreSQL, two
// on the same PostgreSQL. Each server is held to cores of its own, as if on a machine of its own,
// and the clients to the cores left over, so that they neither take the servers' cores nor are
// counted slow for want of a core themselves. 100,000 players are ranked directly in each database
// first, and each client is given a session there; the clients then all ask at once for the page
// around random players for a fixed time. A client's first answer includes its connecting.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "protocol/backend.h"
#include "server/postgres.h"
#include "server/secrets.h"
#include "server/store.h"

namespace {

using namespace kelvara;
using steady = std::chrono::steady_clock;

constexpr int ranked_players = 100'000;
constexpr int page_rows = 25;
/// Monday 6 May 2024, 12:00 UTC: a quiet moment of an ordinary week.
constexpr const char* bench_time = "2024-05-06 12:00:00";
/// That week's Monday 00:00 UTC, in milliseconds: its reset is marked done, so that no server
/// spends its first call ranking 100,000 players for the week's prizes.
constexpr std::int64_t bench_week_start = 1'714'953'600'000;
constexpr auto start_patience = std::chrono::seconds(30);

struct settings {
  std::string database;
  std::string server_program;
  std::vector<std::string> targets{"sqlite", "postgres", "postgres2"};
  int clients = 64;
  double seconds = 10;
  int cores_per_server = 1;
  int first_port = 0;
};

std::string seeded_id(int index) {
  return fmt::format("BENCH{:011}", index);
}

void seed(server::store& store) {
  std::mt19937 random(7);
  // Quarter-mile times from 9 to 40 s, as the game stores them: 1000000 - milliseconds.
  std::uniform_int_distribution<int> value(1'000'000 - 40'000, 1'000'000 - 9'000);
  // Many rows a statement: on a database across the network each statement is a round trip.
  constexpr int batch = 500;
  std::string player_rows = "(?, ?, 0)";
  std::string stat_rows = "(?, 'test_00', ?, ?)";
  for (int i = 1; i < batch; ++i) {
    player_rows += ", (?, ?, 0)";
    stat_rows += ", (?, 'test_00', ?, ?)";
  }
  auto db = store.connect();
  server::sql::transaction transaction(*db);
  auto players =
      db->prepare("INSERT INTO players(player_id, entity_id, created) VALUES " + player_rows);
  auto stats =
      db->prepare("INSERT INTO stats(player_id, statistic, value, updated) VALUES " + stat_rows);
  static_assert(ranked_players % batch == 0);
  for (int first = 0; first < ranked_players; first += batch) {
    players.reset();
    stats.reset();
    for (int i = 0; i < batch; ++i) {
      const std::string id = seeded_id(first + i);
      players.bind(2 * i + 1, id).bind(2 * i + 2, "E" + id);
      stats.bind(3 * i + 1, id).bind(3 * i + 2, value(random)).bind(3 * i + 3, first + i);
    }
    players.run();
    stats.run();
  }
  db->prepare("INSERT INTO resets(week_start) VALUES(?)").bind_all(bench_week_start).run();
  transaction.commit();
}

/// A client's session ticket, made up by the bench and kept only as a hash, as the server keeps
/// one.
std::string bench_ticket(int client) {
  return fmt::format("bench-ticket-{:06}-0123456789abcdef", client);
}

/// Signs each client in as one of the ranked players, directly in the database: the measurement is
/// of reads, and so many new accounts from one address would be held back.
void seed_sessions(server::store& store, int clients) {
  // A day past the servers' clock.
  constexpr std::int64_t expires = 1'714'996'800'000 + 24 * 3'600'000;
  auto db = store.connect();
  server::sql::transaction transaction(*db);
  auto session =
      db->prepare("INSERT INTO sessions(ticket_hash, player_id, expires) VALUES(?, ?, ?)");
  for (int c = 0; c < clients; ++c) {
    session.reset().bind_all(server::secrets::hash(bench_ticket(c)), seeded_id(c), expires).run();
  }
  transaction.commit();
}

double percentile(const std::vector<double>& sorted, double p) {
  const auto at = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1));
  return sorted[at];
}

int free_port(int& next) {
  if (next > 0) {
    return next++;
  }
  // Any free port, by binding port 0 for a moment.
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof(address);
  if (probe < 0 || bind(probe, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    throw std::runtime_error("no free port");
  }
  close(probe);
  return ntohs(address.sin_port);
}

/// Whether the program's help mentions the option: an older server may lack it.
bool takes_option(const std::string& program, const std::string& option) {
  const std::string command = "'" + program + "' --help 2>/dev/null";
  FILE* help = popen(command.c_str(), "r");
  if (help == nullptr) {
    return false;
  }
  std::string text;
  char buffer[4096];
  while (const std::size_t n = fread(buffer, 1, sizeof buffer, help)) {
    text.append(buffer, n);
  }
  pclose(help);
  return text.find(option) != std::string::npos;
}

/// Cores this process may run on, in order.
std::vector<int> usable_cores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  std::vector<int> cores;
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    for (int c = 0; c < CPU_SETSIZE; ++c) {
      if (CPU_ISSET(c, &set)) {
        cores.push_back(c);
      }
    }
  }
  return cores;
}

/// Holds the calling process to `cores`.
void hold_to(const std::vector<int>& cores) {
  cpu_set_t set;
  CPU_ZERO(&set);
  for (const int c : cores) {
    CPU_SET(c, &set);
  }
  sched_setaffinity(0, sizeof set, &set);
}

/// One kelvara-server process, held to its own cores.
class server_process {
 public:
  server_process(const settings& how, const std::vector<std::string>& store_arguments,
                 std::vector<int> cores, int& next_port)
      : port_(free_port(next_port)) {
    std::vector<std::string> arguments{how.server_program};
    arguments.insert(arguments.end(), store_arguments.begin(), store_arguments.end());
    // The match rooms are not measured; a server that cannot leave them out serves them idle.
    if (takes_option(how.server_program, "--no-rooms")) {
      arguments.emplace_back("--no-rooms");
    }
    // Every client of the bench comes from one address.
    if (takes_option(how.server_program, "--connections-per-address")) {
      arguments.emplace_back("--connections-per-address");
      arguments.push_back(std::to_string(how.clients));
    }
    arguments.emplace_back("--clock-start");
    arguments.emplace_back(bench_time);
    arguments.push_back("--listen");
    arguments.push_back(fmt::format("127.0.0.1:{}", port_));
    pid_ = fork();
    if (pid_ == 0) {
      hold_to(cores);
      std::vector<char*> argv;
      for (auto& argument : arguments) {
        argv.push_back(argument.data());
      }
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    httplib::Client client("127.0.0.1", port_);
    const auto deadline = steady::now() + start_patience;
    while (steady::now() < deadline) {
      if (client.Post("/api/GetTime", "{}", "application/json")) {
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    throw std::runtime_error(fmt::format("{} did not start", how.server_program));
  }
  server_process(const server_process&) = delete;
  server_process& operator=(const server_process&) = delete;
  ~server_process() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  int port() const { return port_; }

 private:
  int port_;
  pid_t pid_ = -1;
};

struct measured {
  std::size_t pages = 0;
  std::size_t failed = 0;
  double seconds = 0;
  double p50 = 0, p99 = 0, max = 0;
  /// The slowest first answer of a client, which includes its connecting, and the slowest of the
  /// answers after it, on a connection already open.
  double max_first = 0, max_later = 0;
};

std::optional<measured> measure(const settings& how, const std::vector<int>& ports) {
  std::vector<std::string> tickets;
  for (int c = 0; c < how.clients; ++c) {
    tickets.push_back(bench_ticket(c));
  }

  std::vector<std::vector<double>> latencies(how.clients);
  std::vector<std::size_t> failures(how.clients);
  std::vector<double> first_answer(how.clients, 0.0);
  std::vector<std::thread> threads;
  const auto start = steady::now();
  const auto deadline = start + std::chrono::duration<double>(how.seconds);
  for (int c = 0; c < how.clients; ++c) {
    threads.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", ports[c % ports.size()]);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      const httplib::Headers headers{{"X-Authorization", tickets[c]}};
      std::mt19937 random(static_cast<unsigned>(c));
      std::uniform_int_distribution<int> who(0, ranked_players - 1);
      while (steady::now() < deadline) {
        const protocol::leaderboard_around_player_request request{
            std::string(protocol::fastest_times_statistic), seeded_id(who(random)), page_rows};
        const auto sent = steady::now();
        const auto res = client.Post("/api/GetLeaderboardAroundPlayer", headers,
                                     protocol::to_json(request), "application/json");
        const auto took = std::chrono::duration<double, std::milli>(steady::now() - sent);
        if (!res || res->status != 200) {
          if (failures[c]++ == 0) {
            fmt::print(stderr, "a page failed: {}\n",
                       res ? res->body : httplib::to_string(res.error()));
          }
          continue;
        }
        if (latencies[c].empty() && failures[c] == 0) {
          first_answer[c] = took.count();
        }
        latencies[c].push_back(took.count());
      }
    });
  }
  for (auto& thread : threads) {
    thread.join();
  }
  measured result;
  result.seconds = std::chrono::duration<double>(steady::now() - start).count();
  std::vector<double> all;
  for (int c = 0; c < how.clients; ++c) {
    all.insert(all.end(), latencies[c].begin(), latencies[c].end());
    result.failed += failures[c];
    result.max_first = std::max(result.max_first, first_answer[c]);
    if (latencies[c].size() > 1) {
      result.max_later = std::max(result.max_later,
                                  *std::max_element(latencies[c].begin() + 1, latencies[c].end()));
    }
  }
  if (all.empty()) {
    return result;
  }
  std::sort(all.begin(), all.end());
  result.pages = all.size();
  result.p50 = percentile(all, 0.50);
  result.p99 = percentile(all, 0.99);
  result.max = all.back();
  return result;
}

/// A PostgreSQL schema of the bench's own, dropped at the end.
class scratch_schema {
 public:
  explicit scratch_schema(const std::string& address) : admin_(address) {
    name_ = fmt::format("bench_{}", getpid());
    admin_.execute(
        fmt::format("DROP SCHEMA IF EXISTS {} CASCADE; CREATE SCHEMA {}", name_, name_).c_str());
    const char joiner = address.find('?') == std::string::npos ? '?' : '&';
    address_ = fmt::format("{}{}options=-csearch_path%3D{}", address, joiner, name_);
  }
  scratch_schema(const scratch_schema&) = delete;
  scratch_schema& operator=(const scratch_schema&) = delete;
  ~scratch_schema() {
    try {
      admin_.execute(fmt::format("DROP SCHEMA {} CASCADE", name_).c_str());
    } catch (const server::sql::failure&) {
    }
  }
  const std::string& address() const { return address_; }

 private:
  server::sql::postgres_database admin_;
  std::string name_;
  std::string address_;
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Pages of the fastest times around a player, from one or more servers."};
  settings how;
  how.server_program =
      (std::filesystem::canonical("/proc/self/exe").parent_path() / "kelvara-server").string();
  app.add_option("--database", how.database,
                 "A PostgreSQL database (postgresql://...) for the PostgreSQL targets; the bench "
                 "works in a schema of its own there");
  app.add_option("--server", how.server_program, "The kelvara-server program")
      ->capture_default_str();
  app.add_option("--targets", how.targets,
                 "Which to measure: sqlite, postgres (one server), postgres2 (two servers)")
      ->delimiter(',')
      ->check(CLI::IsMember({"sqlite", "postgres", "postgres2"}))
      ->capture_default_str();
  app.add_option("--clients", how.clients, "Clients asking at once")
      ->check(CLI::Range(1, 4096))
      ->capture_default_str();
  app.add_option("--seconds", how.seconds, "How long each target is measured")
      ->check(CLI::Range(0.5, 600.0))
      ->capture_default_str();
  app.add_option("--cores-per-server", how.cores_per_server,
                 "Cores each server process is held to, the first server's from core 0")
      ->check(CLI::Range(1, 64))
      ->capture_default_str();
  app.add_option("--first-port", how.first_port, "Ports for the servers from this one (0: any)");
  CLI11_PARSE(app, argc, argv);
  server::secrets::init();

  // The servers take the first cores, in turn; the clients have the rest, or share them all when
  // none are left over.
  const std::vector<int> cores = usable_cores();
  const int servers_at_most = std::any_of(how.targets.begin(), how.targets.end(),
                                          [](const auto& t) { return t == "postgres2"; })
                                  ? 2
                                  : 1;
  const std::size_t server_cores = static_cast<std::size_t>(servers_at_most * how.cores_per_server);
  if (server_cores > cores.size()) {
    fmt::print(stderr, "{} cores for the servers, but this process may use only {}\n", server_cores,
               cores.size());
    return 2;
  }
  const std::vector<int> client_cores =
      server_cores < cores.size()
          ? std::vector<int>(cores.begin() + static_cast<std::ptrdiff_t>(server_cores), cores.end())
          : cores;

  const bool wants_postgres = std::any_of(how.targets.begin(), how.targets.end(),
                                          [](const auto& t) { return t != "sqlite"; });
  if (wants_postgres && how.database.empty()) {
    fmt::print(stderr,
               "the PostgreSQL targets need --database postgresql://... (scripts/"
               "postgres-cluster.sh starts one)\n");
    return 2;
  }

  std::string pattern = (std::filesystem::temp_directory_path() / "kelvara-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    fmt::print(stderr, "could not make a temporary folder\n");
    return 1;
  }
  const std::filesystem::path folder = pattern;
  int status = 0;
  int next_port = how.first_port;
  try {
    std::optional<scratch_schema> schema;
    bool sqlite_seeded = false;
    bool postgres_seeded = false;
    for (const auto& target : how.targets) {
      const bool on_sqlite = target == "sqlite";
      const int servers = target == "postgres2" ? 2 : 1;
      const auto seed_start = steady::now();
      if (on_sqlite && !sqlite_seeded) {
        server::store store(folder);
        seed(store);
        seed_sessions(store, how.clients);
        sqlite_seeded = true;
      } else if (!on_sqlite && !postgres_seeded) {
        schema.emplace(how.database);
        auto store = server::store::postgres(schema->address());
        seed(store);
        seed_sessions(store, how.clients);
        postgres_seeded = true;
      } else {
        // Seeded for an earlier target; what it measured only read.
      }
      const double seeded_s = std::chrono::duration<double>(steady::now() - seed_start).count();
      if (seeded_s > 0.1) {
        fmt::print("seeded {} ranked players for {} in {:.1f} s\n", ranked_players, target,
                   seeded_s);
      }
      const std::vector<std::string> store_arguments =
          on_sqlite ? std::vector<std::string>{"--data", folder.string()}
                    : std::vector<std::string>{"--database", schema->address()};
      std::vector<std::unique_ptr<server_process>> processes;
      std::vector<int> ports;
      for (int s = 0; s < servers; ++s) {
        const auto from = cores.begin() + static_cast<std::ptrdiff_t>(s * how.cores_per_server);
        processes.push_back(std::make_unique<server_process>(
            how, store_arguments, std::vector<int>(from, from + how.cores_per_server), next_port));
        ports.push_back(processes.back()->port());
      }
      // Held only once the servers are started: each started server keeps its own cores.
      hold_to(client_cores);
      const auto result = measure(how, ports);
      hold_to(cores);
      if (!result || result->pages == 0) {
        fmt::print(stderr, "{}: no page came back\n", target);
        status = 1;
        continue;
      }
      fmt::print(
          "{:<10} {} server{} ({} core{} each), {} clients: {:.0f} pages a second "
          "({} in {:.1f} s, {} failed); p50 {:.2f} ms, p99 {:.2f} ms, max {:.2f} ms (first "
          "answer with connecting {:.2f} ms, later {:.2f} ms); clients on {} core{}\n",
          target, servers, servers == 1 ? "" : "s", how.cores_per_server,
          how.cores_per_server == 1 ? "" : "s", how.clients,
          static_cast<double>(result->pages) / result->seconds, result->pages, result->seconds,
          result->failed, result->p50, result->p99, result->max, result->max_first,
          result->max_later, client_cores.size(), client_cores.size() == 1 ? "" : "s");
      if (result->failed > 0) {
        status = 1;
      }
    }
  } catch (const std::exception& error) {
    fmt::print(stderr, "kelvara-leaderboard-bench: {}\n", error.what());
    status = 1;
  }
  std::filesystem::remove_all(folder);
  return status;
}
