#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>

#include "racing/race_types.h"
#include "racing/time_block.h"

namespace kelvara {
class boat_profile;
}

// A rival's run is only the rival's word. These checks hold it against what boats can do, and
// against the rival's boat as this game saw it cross its own beams.
namespace kelvara::run_checks {

/// Faster than any build of any boat of the game: the quickest runs at some 380 mph.
inline constexpr float fastest_boat_mph = 500;
/// A run may beat its boat's top speed by this share: a tailwind, a wave, coasting downhill.
inline constexpr float top_speed_margin = 1.25f;
/// How far a published time may stray from the same beam's time as this game saw the rival's
/// boat: its stream arrives late, thinned and in steps, but late by much the same at every beam.
inline constexpr float seen_seconds_margin = 0.5f;

/// Times a boat's run from where its stream says it was, on the clock of its sender: neither the
/// stream's delay nor how smoothly this game draws the boat changes the times.
class stream_watch {
 public:
  /// The boat was `feet` down its lane from the 0-ft beam when the shared clock read `sent_ms`.
  /// A sample older than the last is dropped.
  void sample(std::uint32_t sent_ms, float feet);
  /// Seconds from the 0-ft beam to each beam passed so far; 0 for the rest.
  const time_block& run() const { return run_; }
  bool finished(race_length length) const;
  void reset() { *this = {}; }

 private:
  bool has_last_ = false;
  std::uint32_t first_ms_ = 0;
  double last_seconds_ = 0;  ///< Since the first sample.
  float last_feet_ = 0;
  std::optional<double> start_seconds_;
  std::bitset<6> passed_;
  time_block run_;
};

/// The most miles per hour that `boat` reaches flat out in its tallest gear, with no wind.
float top_speed_of(const boat_profile& boat);

/// Why a run of that length can be no boat's, at most `most_mph` fast; nothing when it can. The
/// times must rise with the distance, and no beam may be reached quicker than at `most_mph` all
/// the way from the start.
std::optional<std::string> impossible(const time_block& run, race_length length, float most_mph);

/// Why the published run cannot be the one this game watched; nothing when they agree.
std::optional<std::string> disagrees(const time_block& published, const time_block& seen,
                                     race_length length);

}  // namespace kelvara::run_checks
