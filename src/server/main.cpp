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
#include "server/clock.h"
#include "server/http_server.h"
#include "server/rooms/room_host.h"

namespace {

constexpr const char* default_listen = "127.0.0.1:47800";

struct listen_address {
  std::string host;
  int port = 0;
};

listen_address parse_listen(const std::string& text) {
  const auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) {
    throw CLI::ValidationError("--listen", "expected HOST:PORT");
  }
  std::string host = text.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
  }
  const std::string port = text.substr(colon + 1);
  if (port.find_first_not_of("0123456789") != std::string::npos || port.size() > 5 ||
      std::stoi(port) > 65535) {
    throw CLI::ValidationError("--listen", "the port must be a number up to 65535");
  }
  return {host, std::stoi(port)};
}

/// Where the server keeps its database and files unless told: beside the player's other data, so
/// that it starts from any working folder.
std::string default_data_folder() {
  if (const char* data_home = std::getenv("XDG_DATA_HOME"); data_home && *data_home) {
    return std::string(data_home) + "/kelvara-server";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::string(home) + "/.local/share/kelvara-server";
  }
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
  app.add_option("--data", data_folder, "Folder for the database and the files")
      ->capture_default_str();
  app.add_option("--listen", listen, "HOST:PORT for HTTP and the match rooms")
      ->capture_default_str();
  auto* cert_option =
      app.add_option("--cert", certificate, "TLS certificate (PEM)")->check(CLI::ExistingFile);
  auto* key_option =
      app.add_option("--key", key, "TLS private key (PEM)")->check(CLI::ExistingFile);
  cert_option->needs(key_option);
  key_option->needs(cert_option);
  std::string clock_start;
  double clock_rate = 1.0;
  auto* start_option =
      app.add_option("--clock-start", clock_start,
                     "For tests and development only: start the server's clock at this UTC moment, "
                     "\"YYYY-MM-DD HH:MM:SS\", and let it run from there");
  app.add_option("--clock-rate", clock_rate,
                 "For tests only: the server's clock runs this many times as fast as real time "
                 "(needs --clock-start), so that a test can cross a Monday")
      ->check(CLI::Range(0.001, 1000000.0))
      ->needs(start_option);
  CLI11_PARSE(app, argc, argv);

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
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  try {
    const auto address = parse_listen(listen);
    server::backend backend(data_folder, *clock);
    server::http_server http(backend, {.host = address.host,
                                       .port = address.port,
                                       .certificate_file = certificate,
                                       .key_file = key});
    const int port = http.bind();

    // The match rooms listen on UDP at the same port number as HTTP.
    server::rooms::room_host rooms(address.host, static_cast<std::uint16_t>(port));
    // The rooms keep what the backend must know of a match in its database.
    rooms.set_race_reporter([&backend](const server::rooms::finished_race& race) {
      std::vector<server::room_race_side> sides;
      for (const auto& side : race.sides) {
        sides.push_back({side.address, side.nick_name, side.fastest_value});
      }
      backend.record_room_race(race.room, sides);
    });
    rooms.set_invite_ledger([&backend](const std::string& newcomer, const std::string& rival) {
      return backend.take_invite_reward(newcomer, rival);
    });
    std::thread rooms_thread([&rooms] { rooms.run(); });

    std::thread stopper([&] {
      int signal = 0;
      sigwait(&stop_signals, &signal);
      http.stop();
      rooms.stop();
    });
    fmt::print(stderr, "kelvara-server: serving {} on {}://{}:{}, data in {}\n",
               "the backend and the match rooms", http.secure() ? "https" : "http", address.host,
               port, data_folder);
    http.run();
    if (stopper.joinable()) {
      // `run` ends only through the stopper, which has finished its work by then.
      stopper.join();
    }
    rooms_thread.join();
    fmt::print(stderr, "kelvara-server: stopped\n");
  } catch (const CLI::ValidationError& error) {
    return app.exit(error);
  } catch (const std::exception& error) {
    fmt::print(stderr, "kelvara-server: {}\n", error.what());
    return 1;
  }
  return 0;
}
