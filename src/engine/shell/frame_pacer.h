#pragma once

#include <chrono>

namespace kelvara::engine {

/// Measures frames by the real clock, and holds them to a rate where the display does not.
class frame_pacer {
 public:
  /// Sleeps out what is left of this frame, and gives the seconds since the last call.
  float wait_for_next(int frames_per_second);

 private:
  std::chrono::steady_clock::time_point frame_start_ = std::chrono::steady_clock::now();
};

}  // namespace kelvara::engine
