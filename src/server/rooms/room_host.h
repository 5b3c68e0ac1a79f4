#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "server/rooms/race_results.h"

namespace kelvara::server::rooms {

/// Milliseconds on a steady clock. Called on the host's thread only.
using clock = std::function<std::uint64_t()>;
clock steady_clock_ms();

/// The match rooms: players of one game version meet in lobbies and rooms of two to four, and the
/// host relays their properties, objects and streams. It listens on UDP (ENet) at the same port
/// number as the server's HTTP.
///
/// It runs on one thread. Either call `run()` on a thread of its own and `stop()` from any thread
/// (run then says goodbye to every player and returns), or step it with `service()` and end with
/// `shutdown()`. The shared clock that the players keep in step is the wrapping 32-bit value of
/// `now`.
class room_host {
 public:
  /// Throws std::runtime_error when the address cannot be bound. Port 0 takes a free one.
  room_host(const std::string& host, std::uint16_t port, clock now = steady_clock_ms());
  ~room_host();
  room_host(const room_host&) = delete;
  room_host& operator=(const room_host&) = delete;

  /// Where finished two-player races go; none by default. Set before serving.
  void set_race_reporter(race_reporter report);
  /// Where two-player races whose first run is in go; none by default. Set before serving.
  void set_finishing_reporter(finishing_reporter report);
  /// Where the invite rewards already paid are remembered; with none, every one is passed on.
  void set_invite_ledger(invite_ledger ledger);
  /// How a session ticket is checked; with none, no player is an account, and no race posts a
  /// time.
  void set_ticket_checker(ticket_checker check);

  /// The port bound, useful after asking for port 0.
  std::uint16_t port() const;

  /// Handles what has arrived, waiting up to `timeout_ms` for the first packet.
  void service(int timeout_ms);
  /// Services until `stop()`, then shuts down.
  void run();
  /// Safe from any thread.
  void stop();
  /// Tells every connected player that the server is going (cause: by server logic) and waits up
  /// to a second for them to hear it. The host serves no one afterwards.
  void shutdown();

 private:
  struct impl;
  std::unique_ptr<impl> impl_;
  std::atomic<bool> stopping_{false};
};

}  // namespace kelvara::server::rooms
