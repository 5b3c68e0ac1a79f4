#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/clock.h"

namespace kelvara::server {

/// Counts failed sign-ins by key (a device, a name, a client address). A key with too many recent
/// failures is refused until the oldest of them is a whole window old.
class throttle {
 public:
  struct limits {
    int failures = 5;
    unix_ms window_ms = 60'000;
  };

  throttle(const server::clock& clock, limits limits) : clock_(clock), limits_(limits) {}

  bool blocked(const std::string& key);
  void failed(const std::string& key);

 private:
  void forget_old(std::deque<unix_ms>& times, unix_ms now) const;

  const server::clock& clock_;
  limits limits_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::deque<unix_ms>> failures_;
};

}  // namespace kelvara::server
