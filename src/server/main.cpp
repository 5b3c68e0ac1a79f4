/*
 * Starts the server process from its command line: it settles the options, the clock and the
 * store, then serves HTTP, the match rooms or both until SIGINT or SIGTERM arrives. One backend,
 * built over the store and the clock, is shared by the HTTP server and by the callbacks that the
 * rooms are given. HTTP runs on the main thread, the rooms on a second, and a third waits for the
 * signal and stops both. The order of setup matters: signals are blocked before the store and the
 * threads exist, HTTP takes its port before the rooms do, and the rooms have their callbacks
 * before they run.
 */
#include <csignal>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "server/backend.h"
#include "server/call_error.h"
#include "server/clock.h"
#include "server/http_server.h"
#include "server/rooms/room_host.h"
#include "server/store.h"

namespace {

constexpr const char* default_listen = "127.0.0.1:47800";

// `--listen` split in two: the host without IPv6 brackets, and a port from 0 to 65535.
struct listen_address {
  std::string host;
  int port = 0;
};

listen_address parse_listen(const std::string& text) {
  // The last colon divides host from port, as an IPv6 host has colons of its own: "[::1]:47800"
  // splits at index 5 into "[::1]" and "47800", and the brackets then come off to leave "::1".
  const auto colon = text.rfind(':');
  // Refuses "localhost", ":80" and "localhost:". The last case also keeps an empty port from
  // `std::stoi`, which would throw another type of exception.
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) {
    throw CLI::ValidationError("--listen", "expected HOST:PORT");
  }
  std::string host = text.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
  }
  const std::string port = text.substr(colon + 1);
  // The order of the tests matters: `std::stoi` sees only digits, five at most, so it cannot
  // overflow. "99999" gets that far and is refused by value; "123456" is refused by length.
  if (port.find_first_not_of("0123456789") != std::string::npos || port.size() > 5 ||
      std::stoi(port) > 65535) {
    throw CLI::ValidationError("--listen", "the port must be a number up to 65535");
  }
  return {host, std::stoi(port)};
}

/// Where the server keeps its database and files unless told: beside the player's other data, so
/// that it starts from any working folder.
std::string default_data_folder() {
  // A variable that is set but empty counts as unset; otherwise the folder would become
  // "/kelvara-server" at the root of the file system.
  if (const char* data_home = std::getenv("XDG_DATA_HOME"); data_home && *data_home) {
    return std::string(data_home) + "/kelvara-server";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::string(home) + "/.local/share/kelvara-server";
  }
  // With neither variable to go by, the folder is relative, so here the working folder does decide
  // where the data lies.
  return "kelvara-server-data";
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kelvara;

  CLI::App app{"Kelvara's server: accounts, leaderboards, files and match rooms."};
  std::string data_folder = default_data_folder();
  std::string listen = default_listen;
  std::string certificate;
  std::string key;
  std::string database;
  bool rooms_only = false;
  bool no_rooms = false;
  std::string room_host;
  auto* data_option = app.add_option("--data", data_folder, "Folder for the database and the files")
                          ->capture_default_str();
  // `data_folder` has a default and is never empty, so the store is chosen further down by whether
  // `database` is empty. The exclusion concerns only a `--data` actually given.
  app.add_option("--database", database,
                 "A PostgreSQL database (postgresql://...) in place of the data folder; any "
                 "number of servers may share it")
      ->excludes(data_option)
      ->check([](const std::string& text) {
        // CLI11 takes an empty string from a check as success and other text as the error to show.
        return server::store::is_postgres_address(text)
                   ? std::string()
                   : std::string("expected a postgresql:// address");
      });
  int database_connections = server::store::default_connections;
  app.add_option("--database-connections", database_connections,
                 "Connections this server keeps open to the PostgreSQL database")
      ->check(CLI::Range(1, 10000))
      ->capture_default_str();
  app.add_option("--listen", listen, "HOST:PORT for HTTP and the match rooms")
      ->capture_default_str();
  auto* rooms_only_option =
      app.add_flag("--rooms-only", rooms_only, "Serve only the match rooms, on UDP at --listen");
  // Since this flag and `--rooms-only` exclude each other, at least one of the two services is
  // built.
  app.add_flag("--no-rooms", no_rooms, "Serve only HTTP; the match rooms run elsewhere")
      ->excludes(rooms_only_option);
  app.add_option("--room-host", room_host,
                 "HOST:PORT of the match rooms that this server's players are sent to (by "
                 "default, this server's own address)")
      ->excludes(rooms_only_option);
  int calls_at_once = 0;
  app.add_option("--calls-at-once", calls_at_once,
                 "Calls worked on at once; the others wait their turn in the order they came (0: "
                 "twice the cores the server may run on)")
      ->check(CLI::Range(0, 10000))
      ->capture_default_str()
      ->excludes(rooms_only_option);
  std::vector<std::string> trusted_proxies;
  app.add_option("--trusted-proxy", trusted_proxies,
                 "The address of a load balancer in front of this server: from it, the client's "
                 "address is taken from the last entry of X-Forwarded-For")
      ->excludes(rooms_only_option);
  auto* cert_option =
      app.add_option("--cert", certificate, "TLS certificate (PEM)")->check(CLI::ExistingFile);
  auto* key_option =
      app.add_option("--key", key, "TLS private key (PEM)")->check(CLI::ExistingFile);
  // Each option needs the other, so the HTTP server gets both files or neither; `secure` can
  // therefore judge by the certificate alone.
  cert_option->needs(key_option);
  key_option->needs(cert_option);
  std::string clock_start;
  double clock_rate = 1.0;
  auto* start_option =
      app.add_option("--clock-start", clock_start,
                     "For tests and development only: start the server's clock at this UTC moment, "
                     "\"YYYY-MM-DD HH:MM:SS\", and let it run from there");
  // At a rate of 10000, a week of 604800 seconds passes in about 60 real seconds.
  app.add_option("--clock-rate", clock_rate,
                 "For tests only: the server's clock runs this many times as fast as real time "
                 "(needs --clock-start), so that a test can cross a Monday")
      ->check(CLI::Range(0.001, 1000000.0))
      ->needs(start_option);
  // Returns from `main` on a bad option, and on `--help` too, before anything is opened. The
  // HOST:PORT forms are not checked until `parse_listen` runs below.
  CLI11_PARSE(app, argc, argv);

  // Declared outside the `try` block so that it outlives the backend, which is handed a reference
  // to it.
  std::unique_ptr<server::clock> clock;
  if (clock_start.empty()) {
    clock = std::make_unique<server::system_clock>();
  } else {
    const auto start = server::parse_utc(clock_start);
    if (!start) {
      fmt::print(stderr, "kelvara-server: --clock-start wants \"YYYY-MM-DD HH:MM:SS\" (UTC)\n");
      return 2;
    }
    clock = std::make_unique<server::offset_clock>(*start, clock_rate);
  }

  // Signals are taken by one thread alone, so that a stop never lands inside a request.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  // New threads inherit this mask, so it must be set before the first one starts. A signal that
  // comes during setup stays pending until `sigwait` takes it.
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  try {
    const auto address = parse_listen(listen);
    if (!room_host.empty()) {
      // Called for its check alone: a malformed value throws here, before the store is opened, and
      // the parsed parts are dropped.
      parse_listen(room_host);
    }
    auto store = database.empty() ? server::store(data_folder)
                                  : server::store::postgres(database, database_connections);
    // Read now because the store is moved into the backend below.
    const std::string where = store.describe();
    server::backend::options options;
    options.room_host = room_host;
    options.sweep_files = !rooms_only;
    // Declared before `http` and `rooms`, and so destroyed after them: both use it by reference.
    server::backend backend(std::move(store), *clock, options);

    std::unique_ptr<server::http_server> http;
    int port = address.port;
    if (!rooms_only) {
      http = std::make_unique<server::http_server>(
          backend, server::http_options{.host = address.host,
                                        .port = address.port,
                                        .certificate_file = certificate,
                                        .key_file = key,
                                        .calls_at_once = calls_at_once,
                                        .trusted_proxies = trusted_proxies});
      // With port 0 this is the number actually taken, and the rooms are then given that same
      // number for UDP.
      port = http->bind();
    }
    // The match rooms listen on UDP at the same port number as HTTP.
    std::unique_ptr<server::rooms::room_host> rooms;
    std::thread rooms_thread;
    if (!no_rooms) {
      rooms = std::make_unique<server::rooms::room_host>(address.host,
                                                         static_cast<std::uint16_t>(port));
      // Matters with `--rooms-only` and port 0, where no HTTP server has settled the number.
      port = rooms->port();
      // The rooms keep what the backend must know of a match in the database, which the backends
      // of other processes share.
      rooms->set_race_reporter([&backend](const server::rooms::finished_race& race) {
        std::vector<server::room_race_side> sides;
        // The list is built once, outside the retried call, so a repeat after a conflict records
        // the same sides.
        for (const auto& side : race.sides) {
          sides.push_back({side.account, side.address, side.nick_name, side.fastest_value});
        }
        try {
          server::sql::retry_conflicts([&] { backend.record_room_race(race.room, sides); });
        } catch (const std::exception& error) {
          fmt::print(stderr, "kelvara-server: a race's report was lost: {}\n", error.what());
        }
      });
      rooms->set_finishing_reporter([&backend](const server::rooms::finished_race& race) {
        std::vector<server::room_race_side> sides;
        for (const auto& side : race.sides) {
          // The fastest value is passed as 0 here; the report of the finished race carries the
          // real one.
          sides.push_back({side.account, side.address, side.nick_name, 0});
        }
        try {
          server::sql::retry_conflicts(
              [&] { backend.record_room_race_finishing(race.room, sides); });
        } catch (const std::exception& error) {
          // Without it, the last to finish may find its time refused.
          fmt::print(stderr, "kelvara-server: a finishing race went unnoted: {}\n", error.what());
        }
      });
      rooms->set_invite_ledger([&backend](const std::string& newcomer, const std::string& rival) {
        try {
          return server::sql::retry_conflicts(
              [&] { return backend.take_invite_reward(newcomer, rival); });
        } catch (const std::exception& error) {
          // Unknown: the reward waits for a match that can be checked.
          fmt::print(stderr, "kelvara-server: an invite reward went unchecked: {}\n", error.what());
          return false;
        }
      });
      // A room player is the account of the session ticket it gives, checked in the same store
      // that the backend signs players in with.
      rooms->set_ticket_checker([&backend](const std::string& ticket) -> std::string {
        // A `call_error` becomes an empty player id, while other exceptions pass to the caller.
        // The lambda spells out its return type because `{}` alone gives none to deduce.
        try {
          return server::sql::retry_conflicts(
              [&] { return backend.authenticate(ticket).player_id; });
        } catch (const server::call_error&) {
          return {};
        }
      });
      rooms_thread = std::thread([&rooms] { rooms->run(); });
    }

    // Started once `http` and `rooms` have their final values, as it reads both pointers from its
    // own thread; a null one is a service that was not asked for.
    std::thread stopper([&] {
      int signal = 0;
      sigwait(&stop_signals, &signal);
      if (http) {
        http->stop();
      }
      if (rooms) {
        rooms->stop();
      }
    });
    const char* serving = rooms_only ? "the match rooms"
                          : no_rooms ? "the backend"
                                     : "the backend and the match rooms";
    // `rooms_only` is tested first because `http` is null in that case.
    const char* scheme = rooms_only ? "udp" : (http->secure() ? "https" : "http");
    fmt::print(stderr, "kelvara-server: serving {} on {}://{}:{}, data in {}\n", serving, scheme,
               address.host, port, where);
    // With rooms alone there is nothing to run here, and the main thread waits in the join below
    // until a signal comes.
    if (http) {
      http->run();
    }
    // `run` ends only through the stopper, which has finished its work by then.
    stopper.join();
    // Not joinable under `--no-rooms`, where no thread was started. Otherwise the join must come
    // before `rooms` is destroyed, as the thread is still inside its `run`.
    if (rooms_thread.joinable()) {
      rooms_thread.join();
    }
    fmt::print(stderr, "kelvara-server: stopped\n");
  } catch (const CLI::ValidationError& error) {
    // Must precede the `std::exception` handler, which would catch this type too. `app.exit`
    // prints the message and gives the exit code, as for errors found while parsing.
    return app.exit(error);
  } catch (const std::exception& error) {
    fmt::print(stderr, "kelvara-server: {}\n", error.what());
    return 1;
  }
  return 0;
}
