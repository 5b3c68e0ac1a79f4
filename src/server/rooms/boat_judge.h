#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/rooms/race_results.h"

namespace kelvara {
class boat_profile;
}

// What the room host knows of a boat: the best run that it can make, worked out from the game's
// own catalogue and engine formulas, so that a run can be held against the boat that ran it.
namespace kelvara::server::rooms {

/// The best a boat can do with perfect driving, from rest at the stage beam: every step at the
/// most thrust that any of its setups, gears and revs gives at that speed, nitrous always firing,
/// at full health, and with no water holding it back.
struct boat_pace {
  float seconds_660 = 0;
  float seconds_1000 = 0;
  float seconds_1320 = 0;
  float top_mph = 0;  ///< The fastest it can be pushed, in any gear.
};

/// Works out the pace of a resolved boat (its parts linked to the catalogue). Throws nothing.
boat_pace best_run_of(const boat_profile& boat);

/// A run may be this share quicker than its boat's best: the water and the wind never help, but
/// the physics of a hull on waves leaves room for a small gain.
inline constexpr float pace_margin = 0.03f;
/// A beam's speed may pass the boat's top speed by this share, as the game itself allows: it is
/// the hull's whole speed, and a boat that leaps off a wave is briefly faster than it drives.
inline constexpr float speed_margin = 0.25f;

/// Why a published run cannot have been run by a boat of this pace; nothing when it can.
std::optional<std::string> beyond_pace(const published_run& run, const boat_pace& pace);

/// The shipped catalogue and the pace of every boat published, by its bytes. Loading the
/// catalogue reads the game's data files; a judge without one refuses every boat.
class boat_judge {
 public:
  /// Reads the shipped parts and dealer's boats. Throws on faulty data.
  boat_judge();
  ~boat_judge();
  boat_judge(const boat_judge&) = delete;
  boat_judge& operator=(const boat_judge&) = delete;

  /// The pace of the boat these bytes hold, or nothing for bytes that are no boat the game could
  /// build. Worked out once for each distinct boat and kept, by a hash of its bytes: two records
  /// that share one can at most share the pace of a boat the game builds.
  std::optional<boat_pace> pace_of(const std::vector<std::uint8_t>& boat_record);

  /// Why this run cannot have been run by the boat these bytes hold, or by any boat of the game;
  /// nothing when it can.
  std::optional<std::string> refusal(const published_run& run,
                                     const std::vector<std::uint8_t>& boat_record);

  /// Boats whose pace is kept; the oldest is forgotten past this many.
  static constexpr std::size_t most_kept = 4096;
  std::size_t kept() const { return paces_.size(); }

 private:
  struct catalogue;
  std::unique_ptr<catalogue> catalogue_;
  std::map<std::size_t, std::optional<boat_pace>> paces_;
  std::deque<std::size_t> order_;
};

}  // namespace kelvara::server::rooms
