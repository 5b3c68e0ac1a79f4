#pragma once

#include <cmath>

namespace kelvara::engine {

/// A smooth wobble between -1 and 1 at `metres` along a wake, for edges of white water that are
/// never straight. Waves of unrelated lengths, so that it never settles into a pattern the eye
/// would pick out, and none shorter than about four metres, which a strip whose marks lie two
/// metres apart could not show. `phase` gives each edge a wobble of its own.
inline float wander(float metres, float phase) {
  return 0.45f * std::sin(metres * 0.37f + phase) +
         0.35f * std::sin(metres * 0.71f + phase * 2.3f) +
         0.2f * std::sin(metres * 1.23f + phase * 0.7f);
}

}  // namespace kelvara::engine
