#pragma once

#include <atomic>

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
