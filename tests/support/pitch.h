#pragma once

#include <cmath>
#include <span>
#include <vector>

namespace kelvara::testing {

/// The fundamental of a steady sound in hertz, between `lowest_hz` and `highest_hz`, by the
/// cumulative mean normalised difference: the shortest lag whose dip is deep enough, refined
/// between samples. 0 for a sound with no pitch.
inline float fundamental_hz(std::span<const float> samples, int sample_rate, float lowest_hz = 25,
                            float highest_hz = 1000) {
  constexpr double deep_enough = 0.2;
  const auto shortest = static_cast<std::size_t>(sample_rate / highest_hz);
  const auto longest = static_cast<std::size_t>(sample_rate / lowest_hz);
  if (samples.size() < 2 * longest) {
    return 0;
  }
  const std::size_t window = samples.size() - longest - 1;
  std::vector<double> normalised(longest + 2, 1.0);
  double running = 0;
  for (std::size_t lag = 1; lag <= longest + 1; ++lag) {
    double difference = 0;
    for (std::size_t i = 0; i < window; ++i) {
      const double step = samples[i] - samples[i + lag];
      difference += step * step;
    }
    running += difference;
    normalised[lag] = running > 0 ? difference * static_cast<double>(lag) / running : 1;
  }
  std::size_t best = 0;
  for (std::size_t lag = shortest; lag <= longest; ++lag) {
    const bool dip =
        normalised[lag] <= normalised[lag - 1] && normalised[lag] <= normalised[lag + 1];
    if (dip && normalised[lag] < deep_enough) {
      best = lag;
      break;
    }
    if (best == 0 || normalised[lag] < normalised[best]) {
      best = lag;
    }
  }
  const double before = normalised[best - 1];
  const double at = normalised[best];
  const double after = normalised[best + 1];
  const double bend = before - 2 * at + after;
  const double offset = bend > 0 ? (before - after) / (2 * bend) : 0;
  return static_cast<float>(sample_rate / (static_cast<double>(best) + offset));
}

}  // namespace kelvara::testing
