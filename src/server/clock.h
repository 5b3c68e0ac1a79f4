#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string_view>
#include <thread>

#include "protocol/backend.h"

namespace kelvara::server {

using protocol::unix_ms;

/// Where the server reads the time of day. Injected, so that tests can walk through a week.
class clock {
 public:
  virtual ~clock() = default;
  /// Milliseconds since 1970-01-01 00:00 UTC.
  virtual unix_ms now() const = 0;
};

/// The machine's own time.
class system_clock final : public clock {
 public:
  unix_ms now() const override;
};

/// The time of day of another machine that every server shares (the database's): read now and
/// then, and followed on this machine's steady clock in between, so that servers whose own clocks
/// differ still agree on when a week begins. While it cannot be read, the last reading is followed
/// on; before the first, the machine's own time is used.
class shared_clock final : public clock {
 public:
  using source = std::function<std::optional<unix_ms>()>;
  /// Reads once now, then every `refresh_ms` on a thread of its own: no call waits for a reading.
  explicit shared_clock(source read, unix_ms refresh_ms = 10'000);
  ~shared_clock() override;
  unix_ms now() const override;

 private:
  void refresh();

  source read_;
  /// The shared time at the last reading, less the steady clock's then: now = this + steady.
  std::atomic<long long> offset_ms_;
  std::mutex waiting_;
  std::condition_variable_any wake_;
  std::jthread reader_;
};

/// A time of day that starts at a chosen moment and runs `rate` times as fast as the machine's,
/// for development and for tests that must cross a Monday. Never a production setting.
class offset_clock final : public clock {
 public:
  offset_clock(unix_ms start, double rate);
  unix_ms now() const override;

 private:
  unix_ms start_;
  double rate_;
  /// The machine's steady clock when the server started, in milliseconds.
  long long steady_start_ms_;
};

/// "YYYY-MM-DD HH:MM:SS" read as UTC, in milliseconds since 1970; nothing when the text is not
/// such a moment.
std::optional<unix_ms> parse_utc(std::string_view text);

/// A time that moves only when told to; safe to read from any thread.
class manual_clock final : public clock {
 public:
  explicit manual_clock(unix_ms start) : now_(start) {}
  unix_ms now() const override { return now_.load(); }
  void set(unix_ms time) { now_.store(time); }
  void advance(unix_ms by) { now_.fetch_add(by); }

 private:
  std::atomic<unix_ms> now_;
};

}  // namespace kelvara::server
