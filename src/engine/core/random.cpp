/*
 * Steps a 64-bit state and scrambles it into draws; a range call advances the state once, except
 * an empty int range, which leaves it alone.
 */
#include "engine/core/random.h"

#include <algorithm>

#include "engine/core/world.h"

namespace kelvara::engine {

// SplitMix64.
std::uint64_t random_source::next() {
  state_ += 0x9E3779B97F4A7C15;
  std::uint64_t bits = state_;
  bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
  bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
  return bits ^ (bits >> 31);
}

float random_source::range(float low, float high) {
  // A float holds 24-bit integers exactly, so the share can be exactly 0 or 1.
  constexpr std::uint64_t steps = (1 << 24) - 1;
  const float share = static_cast<float>(next() & steps) / static_cast<float>(steps);
  return std::clamp(low + (high - low) * share, std::min(low, high), std::max(low, high));
}

int random_source::range(int low, int high) {
  if (high <= low) {
    return low;
  }
  // Widened first, since INT_MIN to INT_MAX would overflow an int.
  const auto count = static_cast<std::uint64_t>(std::int64_t{high} - low);
  return static_cast<int>(low + static_cast<std::int64_t>(next() % count));
}

random_source& random() {
  return world::current().random;
}

}  // namespace kelvara::engine
