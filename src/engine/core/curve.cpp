#include "engine/core/curve.h"

#include <algorithm>

namespace kelvara::engine {

curve::curve(std::initializer_list<curve_key> keys) {
  for (const curve_key& key : keys) {
    add_key(key);
  }
}

curve curve::linear(const std::vector<curve_key>& keys) {
  curve line;
  for (const curve_key& key : keys) {
    line.add_key(key);
  }
  for (std::size_t i = 1; i < line.keys_.size(); ++i) {
    curve_key& from = line.keys_[i - 1];
    curve_key& to = line.keys_[i];
    from.out_tangent = (to.value - from.value) / (to.time - from.time);
    to.in_tangent = from.out_tangent;
  }
  return line;
}

bool curve::add_key(curve_key key) {
  const auto place = std::ranges::lower_bound(keys_, key.time, {}, &curve_key::time);
  if (place != keys_.end() && place->time == key.time) {
    return false;
  }
  keys_.insert(place, key);
  return true;
}

float curve::evaluate(float time) const {
  if (keys_.empty()) {
    return 0;
  }
  const auto next = std::ranges::upper_bound(keys_, time, {}, &curve_key::time);
  if (next == keys_.begin()) {
    return keys_.front().value;
  }
  if (next == keys_.end()) {
    return keys_.back().value;
  }
  const curve_key& from = *(next - 1);
  const curve_key& to = *next;
  const float span = to.time - from.time;
  const float t = (time - from.time) / span;
  const float t2 = t * t;
  const float t3 = t2 * t;
  return (2 * t3 - 3 * t2 + 1) * from.value + (t3 - 2 * t2 + t) * span * from.out_tangent +
         (3 * t2 - 2 * t3) * to.value + (t3 - t2) * span * to.in_tangent;
}

}  // namespace kelvara::engine
