#pragma once

#include <string>

#include "server/clock.h"
#include "server/store.h"

namespace kelvara::server {

/// Counts attempts by key (a device, an account, a client address) in the database, so that
/// several servers on one database count together. A key with too many attempts in the window is
/// refused until the oldest of them is a whole window old.
class throttle {
 public:
  struct limits {
    int failures = 5;
    unix_ms window_ms = 60'000;
  };

  /// `name` keeps this throttle's counts apart from the others'.
  throttle(server::store& store, const server::clock& clock, std::string name, limits bounds)
      : store_(store), clock_(clock), name_(std::move(name)), limits_(bounds) {}

  bool blocked(const std::string& key);
  void failed(const std::string& key);

 private:
  server::store& store_;
  const server::clock& clock_;
  std::string name_;
  limits limits_;
};

}  // namespace kelvara::server
