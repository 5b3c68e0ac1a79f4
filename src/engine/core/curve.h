#pragma once

#include <initializer_list>
#include <vector>

namespace kelvara::engine {

/// A point on a curve. The tangents are slopes, flat unless given.
struct curve_key {
  float time = 0;
  float value = 0;
  float in_tangent = 0;
  float out_tangent = 0;
};

/// A cubic Hermite curve through keys, level before the first and after the last.
class curve {
 public:
  curve() = default;
  curve(std::initializer_list<curve_key> keys);

  /// Straight lines between the keys, whatever tangents they came with.
  static curve linear(const std::vector<curve_key>& keys);

  /// Keeps the keys in time order. A second key at the same time is refused.
  bool add_key(curve_key key);
  void clear() { keys_.clear(); }

  /// Zero for a curve with no keys.
  float evaluate(float time) const;

  const std::vector<curve_key>& keys() const { return keys_; }

 private:
  std::vector<curve_key> keys_;
};

}  // namespace kelvara::engine
