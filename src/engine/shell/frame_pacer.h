#pragma once

#include <chrono>
#include <functional>

namespace kelvara::engine {

/// Measures frames by the real clock, and holds them to a rate where the display does not.
class frame_pacer {
 public:
  using seconds = std::chrono::duration<double>;
  /// Waits up to that long, and may return sooner when something calls for a new frame.
  using waiter = std::function<void(seconds longest)>;

  /// Sleeps out what is left of this frame, and gives the seconds since the last call. With an
  /// `early` waiter, as for a still picture, input may end the wait before the frame is out.
  float wait_for_next(int frames_per_second, const waiter& early = nullptr);

 private:
  std::chrono::steady_clock::time_point frame_start_ = std::chrono::steady_clock::now();
};

}  // namespace kelvara::engine
