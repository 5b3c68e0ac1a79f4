/*
 * Turns a share of time into a share of distance by plain arithmetic, with no state; each curve
 * starts at 0 and ends at 1.
 */
#include "engine/anim/easing.h"

#include "engine/core/math.h"

namespace kelvara::engine {
namespace {

/// Carries an overshoot a tenth past its key.
constexpr float overshoot_pull = 1.70158f;
/// A fall and two bounces.
constexpr float bounce_radians = 2.5f * pi;

}  // namespace

float ease(easing kind, float share) {
  const float done = clamp01(share);
  const float left = 1 - done;
  switch (kind) {
    case easing::smooth:
      return done * done * (3 - 2 * done);
    case easing::linear:
      return done;
    case easing::in:
      return done * done * done;
    case easing::out:
      return 1 - left * left * left;
    case easing::overshoot:
      // Halfway, this gives 1 - 0.25 * (1.351 - 1.702), about 1.088, so it is already past the
      // key.
      return 1 - left * left * ((overshoot_pull + 1) * left - overshoot_pull);
    case easing::bounce:
      // The cosine is zero where done * done is 0.2, 0.6 and 1, which are the moments of touching
      // the key.
      return 1 - std::abs(std::cos(bounce_radians * done * done)) * left;
    case easing::step:
      return left > 0 ? 0 : 1;
  }
  return done;
}

}  // namespace kelvara::engine
