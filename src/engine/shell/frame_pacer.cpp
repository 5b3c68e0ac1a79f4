#include "engine/shell/frame_pacer.h"

#include <thread>
#include <utility>

namespace kelvara::engine {
namespace {

// Waking a little early leaves the last word to a display that paces frames itself.
constexpr double sleep_share = 0.95;

}  // namespace

float frame_pacer::wait_for_next(int frames_per_second, const waiter& early) {
  const auto due = frame_start_ + duration_cast<std::chrono::steady_clock::duration>(
                                      seconds{sleep_share / frames_per_second});
  if (early) {
    if (const auto now = std::chrono::steady_clock::now(); now < due) {
      early(due - now);
    }
  } else {
    std::this_thread::sleep_until(due);
  }
  const auto now = std::chrono::steady_clock::now();
  return static_cast<float>(seconds{now - std::exchange(frame_start_, now)}.count());
}

}  // namespace kelvara::engine
