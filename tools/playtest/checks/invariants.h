#pragma once

#include <optional>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "playtest/player/player.h"

// The promises that hold between any two player actions, whatever the player did.

namespace kelvara::playtest {

/// The screen as the game's state machines and the 2D menu's page name it.
std::string screen_name();

/// Whether the garage is live with its own panel up: where every way back ends.
bool at_garage_home();

/// Presses escape, a few times at most, until the garage is home; false if it never is.
bool find_way_home(player& hands);

/// The sale indexes of the boat files, and the first fault found in any of them.
struct boat_files {
  std::set<int> sale_indexes;
  std::optional<std::string> fault;
};
boat_files read_boat_files();

/// The sale indexes of the boats in the garage's bays and the warehouse.
std::set<int> owned_boats();

/// Watches the log, the wallet, the boats and the pools from one action to the next.
class invariants {
 public:
  invariants();

  /// What went wrong since the last call, if anything.
  std::optional<std::string> broken();

 private:
  std::optional<std::string> new_log_lines();
  std::optional<std::string> boat_count_changed(const std::set<int>& owned);

  engine::log::capture log_;
  std::size_t errors_seen_ = 0;
  std::size_t warnings_seen_ = 0;
  std::size_t messages_seen_ = 0;
  std::set<int> owned_;
  int sale_count_ = 0;
  int cash_ = 0;
};

}  // namespace kelvara::playtest
