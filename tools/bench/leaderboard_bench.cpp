// What the servers hold up to with a full leaderboard and many clients at once. Each target is a
// set of real kelvara-server processes on loopback: one on a data folder (SQLite), or one, two or
// four on the same PostgreSQL. Each server is held to cores of its own, as if on a machine of its
// own, and the clients to the cores left over, so that they neither take the servers' cores nor
// are counted slow for want of a core themselves. The players are ranked directly in each
// database first (and its figures analyzed), and each client is given a device and a session
// there. Then, for a fixed time, every client at once:
//   pages   asks for the page around a random player;
//   writes  signs in, posts a fastest time backed by its race's report, or sends a backup, in turn;
//   reset   asks for pages while the week ends under it, 2 s into the run.
// A client's first answer includes its connecting. After the writes, the bench counts the files'
// bytes that no record names.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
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
#include "server/text_rules.h"

namespace {

using namespace kelvara;
using steady = std::chrono::steady_clock;

constexpr int page_rows = 25;
/// Monday 6 May 2024, 12:00 UTC: a quiet moment of an ordinary week.
constexpr const char* bench_time = "2024-05-06 12:00:00";
constexpr std::int64_t bench_time_ms = 1'714'996'800'000;
/// Moments before that week ends, for the reset: the servers take a few seconds to start.
constexpr const char* reset_time = "2024-05-12 23:59:50";
constexpr std::int64_t week_end_ms = 1'715'558'400'000;
/// That week's Monday 00:00 UTC, in milliseconds: its reset is marked done, so that no server
/// pays the week before's prizes first.
constexpr std::int64_t bench_week_start = 1'714'953'600'000;
constexpr auto start_patience = std::chrono::seconds(120);
/// A cloud backup of the size the game sends.
constexpr std::size_t backup_bytes = 48 * 1024;

struct settings {
  std::string database;
  std::string server_program;
  std::vector<std::string> targets{"sqlite", "postgres", "postgres2"};
  std::string mix = "pages";
  int players = 100'000;
  int clients = 64;
  double seconds = 10;
  int cores_per_server = 1;
  int calls_at_once = 0;
  int first_port = 0;
};

/// A player id spread over the id space as the server's random ids are (and so over the pages of
/// every index on it), made from the index by a mixing function that gives each its own.
std::string seeded_id(int index) {
  std::uint64_t mixed = static_cast<std::uint64_t>(index) + 0x9e3779b97f4a7c15ULL;
  mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9ULL;
  mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebULL;
  return fmt::format("{:016X}", mixed ^ (mixed >> 31));
}

void seed(server::store& store, int ranked_players) {
  std::mt19937 random(7);
  // Quarter-mile times from 9 to 40 s, as the game stores them: 1000000 - milliseconds.
  std::uniform_int_distribution<int> value(1'000'000 - 40'000, 1'000'000 - 9'000);
  // Many rows a statement: on a database across the network each statement is a round trip.
  constexpr int batch = 500;
  std::string player_rows = "(?, ?, 0)";
  std::string stat_rows = "(?, 'test_00', ?, ?, ?)";
  for (int i = 1; i < batch; ++i) {
    player_rows += ", (?, ?, 0)";
    stat_rows += ", (?, 'test_00', ?, ?, ?)";
  }
  auto db = store.connect();
  server::sql::transaction transaction(*db);
  auto players =
      db->prepare("INSERT INTO players(player_id, entity_id, created) VALUES " + player_rows);
  auto stats = db->prepare("INSERT INTO stats(player_id, statistic, value, updated, week) VALUES " +
                           stat_rows);
  for (int first = 0; first < ranked_players; first += batch) {
    players.reset();
    stats.reset();
    for (int i = 0; i < batch; ++i) {
      const std::string id = seeded_id(first + i);
      players.bind(2 * i + 1, id).bind(2 * i + 2, "E" + id);
      stats.bind(4 * i + 1, id)
          .bind(4 * i + 2, value(random))
          .bind(4 * i + 3, first + i)
          .bind(4 * i + 4, bench_week_start);
    }
    players.run();
    stats.run();
  }
  db->prepare("INSERT INTO resets(week_start) VALUES(?)").bind_all(bench_week_start).run();
  transaction.commit();
  store.fold_bands();
  store.analyze();
}

/// A client's session ticket, made up by the bench and kept only as a hash, as the server keeps
/// one.
std::string bench_ticket(int client) {
  return fmt::format("bench-ticket-{:06}-0123456789abcdef", client);
}

std::string bench_device(int client) {
  return fmt::format("bench-device-{:06}", client);
}
std::string bench_secret(int client) {
  return fmt::format("bench-secret-{:06}-0123456789", client);
}

/// Signs each client in as one of the ranked players, directly in the database, with a device of
/// its own: so many new accounts from one address would be held back.
void seed_sessions(server::store& store, int clients) {
  // A day past the servers' clock.
  constexpr std::int64_t expires = bench_time_ms + 7 * 24 * 3'600'000LL;
  auto db = store.connect();
  server::sql::transaction transaction(*db);
  auto session =
      db->prepare("INSERT INTO sessions(ticket_hash, player_id, expires) VALUES(?, ?, ?)");
  auto device = db->prepare(
      "INSERT INTO devices(device_id, secret_hash, player_id, linked) VALUES(?, ?, ?, 0)");
  for (int c = 0; c < clients; ++c) {
    session.reset().bind_all(server::secrets::hash(bench_ticket(c)), seeded_id(c), expires).run();
    device.reset()
        .bind_all(bench_device(c), server::secrets::hash(bench_secret(c)), seeded_id(c))
        .run();
  }
  transaction.commit();
}

/// What the room host records when a client's race ends with this fastest time: the report that
/// backs the post. Written by the bench, as the room host would, on a connection of its own.
bool report_race(server::store& store, int client, int value, std::int64_t finished) {
  const std::string id = seeded_id(client);
  // While the database restarts the report waits, as the room host's does.
  try {
    server::sql::retry_conflicts(
        [&] {
          auto db = store.connect();
          db->prepare(
                "INSERT INTO room_results(result_id, room, finished, address, nick_key, "
                "fastest_value) "
                "VALUES(?, ?, ?, '127.0.0.1', ?, ?)")
              .bind_all(server::secrets::random_id() + server::secrets::random_id(),
                        fmt::format("bench-room-{}", client), finished,
                        server::name_key("KELVARA" + id.substr(id.size() - 4)), value)
              .run();
        },
        30'000);
    return true;
  } catch (const server::sql::failure&) {
    return false;
  }
}

/// Files' bytes that the store holds and no record names.
int leaked_blobs(server::store& store, const std::filesystem::path& folder, bool on_sqlite) {
  auto db = store.connect();
  if (!on_sqlite) {
    auto count = db->prepare(
        "SELECT COUNT(*) FROM blobs WHERE NOT EXISTS (SELECT 1 FROM files WHERE files.blob = "
        "blobs.name) AND NOT EXISTS (SELECT 1 FROM uploads WHERE uploads.blob = blobs.name)");
    count.step();
    return static_cast<int>(count.integer(0));
  }
  std::set<std::string> named;
  auto rows =
      db->prepare("SELECT blob FROM files UNION SELECT blob FROM uploads WHERE blob IS NOT NULL");
  while (rows.step()) {
    named.insert(rows.text(0));
  }
  int leaked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "files")) {
    leaked += named.contains(entry.path().filename().string()) ? 0 : 1;
  }
  return leaked;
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
    arguments.emplace_back(how.mix == "reset" ? reset_time : bench_time);
    if (how.calls_at_once > 0) {
      arguments.emplace_back("--calls-at-once");
      arguments.push_back(std::to_string(how.calls_at_once));
    }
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
  std::size_t calls = 0;
  std::size_t failed = 0;
  double seconds = 0;
  double p50 = 0, p99 = 0, max = 0;
  /// The slowest first answer of a client, which includes its connecting, and the slowest of the
  /// answers after it, on a connection already open.
  double max_first = 0, max_later = 0;
  /// The writes: sign-ins, posts taken and refused, backups sent; answers of 500 and of 503.
  std::size_t sign_ins = 0, posts = 0, posts_refused = 0, backups = 0, errors_500 = 0,
              errors_503 = 0;
  /// The slowest answer of the calls sent in each second of the run.
  std::vector<double> slowest_by_second;
  std::vector<int> best_acknowledged;
};

std::string api(std::string_view call) {
  return "/api/" + std::string(call);
}

/// One client's share of the run.
struct client_tally {
  std::vector<double> latencies;
  std::vector<std::pair<double, double>> sent_and_took;
  std::size_t failures = 0, sign_ins = 0, posts = 0, posts_refused = 0, backups = 0, errors_500 = 0,
              errors_503 = 0;
  double first_answer = 0;
  /// The best time the server acknowledged, which the store must hold afterwards.
  int best_acknowledged = 0;
};

std::optional<measured> measure(const settings& how, const std::vector<int>& ports,
                                server::store& store) {
  std::vector<client_tally> tallies(how.clients);
  std::vector<std::thread> threads;
  const auto start = steady::now();
  const auto deadline = start + std::chrono::duration<double>(how.seconds);
  const std::string backup(backup_bytes, 'k');
  for (int c = 0; c < how.clients; ++c) {
    threads.emplace_back([&, c] {
      auto& tally = tallies[c];
      httplib::Client client("127.0.0.1", ports[c % ports.size()]);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      client.set_read_timeout(std::chrono::seconds(30));
      std::string ticket = bench_ticket(c);
      std::mt19937 random(static_cast<unsigned>(c));
      std::uniform_int_distribution<int> who(0, how.players - 1);
      // Each post is a new best of this client's, and no two clients post the same time.
      int next_time = 1'000'000 - 9'000 + c;
      const protocol::entity_key entity{"E" + seeded_id(c),
                                        std::string(protocol::entity_type_title_player)};
      // Answers whether the call went through; counts its time, and its failure.
      auto call = [&](const char* path, const std::string& body,
                      httplib::Result (*send)(httplib::Client&, const char*,
                                              const httplib::Headers&, const std::string&),
                      int refused_status = 0) -> std::optional<httplib::Response> {
        const httplib::Headers headers{{"X-Authorization", ticket}};
        const auto sent = steady::now();
        auto res = send(client, path, headers, body);
        const double took = std::chrono::duration<double, std::milli>(steady::now() - sent).count();
        tally.sent_and_took.emplace_back(std::chrono::duration<double>(sent - start).count(), took);
        if (res && res->status == refused_status) {
          return *res;
        }
        if (!res || res->status != 200) {
          const int status = res ? res->status : 0;
          tally.errors_500 += status == 500 ? 1 : 0;
          tally.errors_503 += status == 503 ? 1 : 0;
          if (tally.failures++ == 0) {
            fmt::print(stderr, "{} failed: {} {}\n", path, status,
                       res ? res->body : httplib::to_string(res.error()));
          }
          return std::nullopt;
        }
        if (tally.latencies.empty() && tally.failures == 0) {
          tally.first_answer = took;
        }
        tally.latencies.push_back(took);
        return *res;
      };
      const auto post = [](httplib::Client& to, const char* path, const httplib::Headers& headers,
                           const std::string& body) {
        return to.Post(path, headers, body, "application/json");
      };
      const auto put = [](httplib::Client& to, const char* path, const httplib::Headers& headers,
                          const std::string& body) {
        return to.Put(path, headers, body, "application/octet-stream");
      };
      for (int turn = 0; steady::now() < deadline; ++turn) {
        if (how.mix != "writes") {
          const protocol::leaderboard_around_player_request request{
              std::string(protocol::fastest_times_statistic), seeded_id(who(random)), page_rows};
          call(api(protocol::call::get_leaderboard_around_player).c_str(),
               protocol::to_json(request), post);
          continue;
        }
        switch (turn % 3) {
          case 0: {
            const protocol::device_login_request login{.device_model = "bench",
                                                       .device_id = bench_device(c),
                                                       .device_secret = bench_secret(c),
                                                       .create_account = false};
            if (const auto res = call(api(protocol::call::login_with_device).c_str(),
                                      protocol::to_json(login), post)) {
              if (const auto result = protocol::from_json<protocol::login_result>(res->body)) {
                ticket = result->session_ticket;
                ++tally.sign_ins;
              }
            }
            break;
          }
          case 1: {
            const int value = next_time;
            next_time += how.clients;
            if (next_time > 1'000'000 - 2'500) {
              next_time = 1'000'000 - 9'000 + c;
            }
            const double elapsed = std::chrono::duration<double>(steady::now() - start).count();
            if (!report_race(store, c, value,
                             bench_time_ms + static_cast<std::int64_t>(elapsed * 1000.0))) {
              break;
            }
            const protocol::update_statistics_request request{
                {{std::string(protocol::fastest_times_statistic), value}}};
            if (const auto res = call(api(protocol::call::update_statistics).c_str(),
                                      protocol::to_json(request), post, 403)) {
              ++(res->status == 200 ? tally.posts : tally.posts_refused);
              if (res->status == 200) {
                tally.best_acknowledged = std::max(tally.best_acknowledged, value);
              }
            }
            break;
          }
          default: {
            const protocol::file_names_request names{entity,
                                                     {std::string(protocol::backup_file_name)}};
            const auto opened = call(api(protocol::call::initiate_file_uploads).c_str(),
                                     protocol::to_json(names), post);
            if (!opened) {
              break;
            }
            const auto details =
                protocol::from_json<protocol::initiate_uploads_result>(opened->body);
            if (!details || details->upload_details.empty()) {
              break;
            }
            const std::string url = details->upload_details[0].upload_url;
            if (!call(url.substr(url.find("/files/")).c_str(), backup, put) ||
                !call(api(protocol::call::finalize_file_uploads).c_str(), protocol::to_json(names),
                      post)) {
              // An upload left open is ended, as the game ends one.
              call(api(protocol::call::abort_file_uploads).c_str(), protocol::to_json(names), post);
              break;
            }
            ++tally.backups;
          }
        }
      }
    });
  }
  for (auto& thread : threads) {
    thread.join();
  }
  measured result;
  result.seconds = std::chrono::duration<double>(steady::now() - start).count();
  result.slowest_by_second.assign(static_cast<std::size_t>(result.seconds) + 1, 0.0);
  std::vector<double> all;
  for (const auto& tally : tallies) {
    all.insert(all.end(), tally.latencies.begin(), tally.latencies.end());
    result.failed += tally.failures;
    result.sign_ins += tally.sign_ins;
    result.posts += tally.posts;
    result.posts_refused += tally.posts_refused;
    result.backups += tally.backups;
    result.errors_500 += tally.errors_500;
    result.errors_503 += tally.errors_503;
    result.max_first = std::max(result.max_first, tally.first_answer);
    result.best_acknowledged.push_back(tally.best_acknowledged);
    if (tally.latencies.size() > 1) {
      result.max_later = std::max(
          result.max_later, *std::max_element(tally.latencies.begin() + 1, tally.latencies.end()));
    }
    for (const auto& [sent, took] : tally.sent_and_took) {
      auto& slowest = result.slowest_by_second[std::min(result.slowest_by_second.size() - 1,
                                                        static_cast<std::size_t>(sent))];
      slowest = std::max(slowest, took);
    }
  }
  if (all.empty()) {
    return result;
  }
  std::sort(all.begin(), all.end());
  result.calls = all.size();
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

int servers_of(const std::string& target) {
  return target == "postgres4" ? 4 : target == "postgres2" ? 2 : 1;
}

int main(int argc, char** argv) {
  CLI::App app{"Pages, writes or a weekly reset, from one or more servers under many clients."};
  settings how;
  how.server_program =
      (std::filesystem::canonical("/proc/self/exe").parent_path() / "kelvara-server").string();
  app.add_option("--database", how.database,
                 "A PostgreSQL database (postgresql://...) for the PostgreSQL targets; the bench "
                 "works in a schema of its own there");
  app.add_option("--server", how.server_program, "The kelvara-server program")
      ->capture_default_str();
  app.add_option("--targets", how.targets,
                 "Which to measure: sqlite, postgres (one server), postgres2 or postgres4 (two or "
                 "four servers on one database)")
      ->delimiter(',')
      ->check(CLI::IsMember({"sqlite", "postgres", "postgres2", "postgres4"}))
      ->capture_default_str();
  app.add_option("--mix", how.mix,
                 "pages (around a player), writes (sign-ins, posts backed by race reports, "
                 "backups) or reset (pages while the week ends)")
      ->check(CLI::IsMember({"pages", "writes", "reset"}))
      ->capture_default_str();
  app.add_option("--players", how.players, "Ranked players seeded in each database")
      ->check(CLI::Range(1000, 10'000'000))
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
  app.add_option("--calls-at-once", how.calls_at_once,
                 "Passed to each server (0: the server's own choice)")
      ->capture_default_str();
  app.add_option("--first-port", how.first_port, "Ports for the servers from this one (0: any)");
  CLI11_PARSE(app, argc, argv);
  server::secrets::init();
  if (how.players % 500 != 0 || how.players < how.clients) {
    fmt::print(stderr, "--players is a multiple of 500, at least --clients\n");
    return 2;
  }

  // The servers take the first cores, in turn; the clients have the rest, or share them all when
  // none are left over.
  const std::vector<int> cores = usable_cores();
  int servers_at_most = 1;
  for (const auto& target : how.targets) {
    servers_at_most = std::max(servers_at_most, servers_of(target));
  }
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

  int status = 0;
  int next_port = how.first_port;
  try {
    for (const auto& target : how.targets) {
      // Every target starts from the same freshly seeded data: writes and resets change it.
      std::string pattern =
          (std::filesystem::temp_directory_path() / "kelvara-bench-XXXXXX").string();
      if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("could not make a temporary folder");
      }
      const std::filesystem::path folder = pattern;
      struct folder_gone {
        std::filesystem::path path;
        ~folder_gone() { std::filesystem::remove_all(path); }
      } cleanup{folder};
      const bool on_sqlite = target == "sqlite";
      const int servers = servers_of(target);
      const auto seed_start = steady::now();
      std::optional<scratch_schema> schema;
      if (!on_sqlite) {
        schema.emplace(how.database);
      }
      auto store = on_sqlite ? server::store(folder) : server::store::postgres(schema->address());
      seed(store, how.players);
      seed_sessions(store, how.clients);
      fmt::print("seeded {} ranked players for {} in {:.1f} s\n", how.players, target,
                 std::chrono::duration<double>(steady::now() - seed_start).count());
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
      // Where the week's end falls in the run, by the servers' clocks (the latest of them).
      std::int64_t latest_clock = 0;
      for (const int port : ports) {
        httplib::Client ask("127.0.0.1", port);
        const httplib::Headers headers{{"X-Authorization", bench_ticket(0)}};
        if (const auto res = ask.Post(api(protocol::call::get_time).c_str(), headers, "{}",
                                      "application/json")) {
          if (const auto time = protocol::from_json<protocol::time_result>(res->body)) {
            latest_clock = std::max(latest_clock, time->time);
          }
        }
      }
      if (how.mix == "reset") {
        fmt::print("{:<10} the week ends {:.1f} s into the run\n", target,
                   static_cast<double>(week_end_ms - latest_clock) / 1000.0);
      }
      // Held only once the servers are started: each started server keeps its own cores.
      hold_to(client_cores);
      const auto result = measure(how, ports, store);
      hold_to(cores);
      if (!result || result->calls == 0) {
        fmt::print(stderr, "{}: no call came back\n", target);
        status = 1;
        continue;
      }
      fmt::print(
          "{:<10} {} server{} ({} core{} each), {} clients, {}: {:.0f} calls a second "
          "({} in {:.1f} s, {} failed); p50 {:.2f} ms, p99 {:.2f} ms, max {:.2f} ms (first "
          "answer with connecting {:.2f} ms, later {:.2f} ms); clients on {} core{}\n",
          target, servers, servers == 1 ? "" : "s", how.cores_per_server,
          how.cores_per_server == 1 ? "" : "s", how.clients, how.mix,
          static_cast<double>(result->calls) / result->seconds, result->calls, result->seconds,
          result->failed, result->p50, result->p99, result->max, result->max_first,
          result->max_later, client_cores.size(), client_cores.size() == 1 ? "" : "s");
      if (how.mix == "writes") {
        // Uploads still open hold their bytes by right; the ones that belong to nothing leaked.
        const int leaked = leaked_blobs(store, folder, on_sqlite);
        int lost = 0;
        {
          auto db = store.connect();
          auto kept = db->prepare(
              "SELECT value FROM stats WHERE player_id = ? AND statistic = 'test_00' AND week = ?");
          for (int c = 0; c < how.clients; ++c) {
            const int acknowledged = result->best_acknowledged[static_cast<std::size_t>(c)];
            const bool found = kept.reset().bind_all(seeded_id(c), bench_week_start).step();
            lost += acknowledged > 0 && (!found || kept.integer(0) < acknowledged) ? 1 : 0;
          }
        }
        fmt::print(
            "{:<10} {} sign-ins, {} posts taken, {} legitimate posts refused, {} backups; {} "
            "answers of 500, {} of 503; {} files' bytes that nothing names; {} clients' "
            "acknowledged best times missing\n",
            target, result->sign_ins, result->posts, result->posts_refused, result->backups,
            result->errors_500, result->errors_503, leaked, lost);
        if (result->posts_refused > 0 || result->errors_500 > 0 || leaked > 0 || lost > 0) {
          status = 1;
        }
      }
      if (how.mix == "reset") {
        std::string slowest;
        for (std::size_t second = 0; second < result->slowest_by_second.size(); ++second) {
          slowest += fmt::format(" {}s:{:.1f}", second, result->slowest_by_second[second]);
        }
        auto db = store.connect();
        auto prizes = db->prepare("SELECT COUNT(*) FROM items");
        prizes.step();
        auto weeks = db->prepare("SELECT COUNT(*) FROM resets WHERE week_start > ?");
        weeks.bind_all(bench_week_start).step();
        fmt::print(
            "{:<10} slowest call (ms) by second of the run:{}; {} new week reset, {} prizes\n",
            target, slowest, weeks.integer(0), prizes.integer(0));
      }
      if (result->failed > 0) {
        status = 1;
      }
    }
  } catch (const std::exception& error) {
    fmt::print(stderr, "kelvara-leaderboard-bench: {}\n", error.what());
    status = 1;
  }
  return status;
}
