#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "server/rooms/race_results.h"

// Where a boat's stream, as the room host relayed it, says the boat crossed the beams. The host
// knows no track: it measures the boat's way from where it stood when the countdown began, at the
// stage beam, which the strip puts a fixed run-up before the 0-ft beam.
namespace kelvara::server::rooms {

/// A published beam may stray this far from the same beam as the stream shows it: the stream is
/// thinned and comes in steps, but late by much the same at every beam (as the game allows).
inline constexpr float stream_seconds_margin = 0.5f;

class beam_watch {
 public:
  /// The boat stood here as the countdown began.
  void stage(std::array<float, 3> position);
  bool staged() const { return staged_; }
  /// Whether any position has come since the stage.
  bool sampled() const { return has_last_; }
  /// The boat was here when its sender's shared clock read `sent_ms`. An older sample is dropped.
  void sample(std::uint32_t sent_ms, std::array<float, 3> position);

  /// Seconds from the 0-ft beam to the 60, 660, 1000 and 1320-ft beams; 0 for a beam not passed.
  const std::array<float, 4>& seen() const { return seen_; }

 private:
  bool staged_ = false;
  std::array<float, 3> stage_{};
  bool has_last_ = false;
  std::uint32_t first_ms_ = 0;
  double last_seconds_ = 0;
  float last_feet_ = 0;
  std::optional<double> start_seconds_;
  std::array<float, 4> seen_{};
};

/// The position in a stream tick's transform section, if the tick carries one.
std::optional<std::array<float, 3>> streamed_position(const std::vector<std::uint8_t>& payload);

/// Why the published run cannot be the one its stream showed; nothing when they agree.
std::optional<std::string> stream_disagrees(const published_run& run, const beam_watch& watch);

}  // namespace kelvara::server::rooms
