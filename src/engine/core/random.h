#pragma once

#include <cstdint>
#include <iterator>

namespace kelvara::engine {

/// A small seeded generator whose draws are the same on every machine.
class random_source {
 public:
  explicit random_source(std::uint64_t seed = 1) : state_(seed) {}

  std::uint64_t next();

  /// Uniform between the bounds, both included.
  float range(float low, float high);

  /// Uniform from `low` up to but excluding `high`; an empty range gives `low`.
  int range(int low, int high);

  /// Uniform in [0, 1].
  float value() { return range(0.0f, 1.0f); }

  /// Any element of a list that is not empty.
  template <typename List>
  decltype(auto) pick(List& list) {
    return list[range(0, static_cast<int>(std::size(list)))];
  }

 private:
  std::uint64_t state_;
};

/// The current world's source, which decides the game. Mere decoration should draw from a source
/// of its own, so that what is drawn on screen never changes a result.
random_source& random();

}  // namespace kelvara::engine
