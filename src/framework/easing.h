#pragma once

#include "engine/core/math.h"

namespace kelvara {

// The golden ratio sets the pace of nearly everything that eases.
inline constexpr float golden = 1.618f;
inline constexpr float golden_minor = 0.618f;
inline constexpr float golden_fast = 6.18f;
inline constexpr float golden_snap = 16.18f;

/// The share of the remaining way that an ease at `rate` covers this frame. It follows real time,
/// so menus and cameras keep moving while the game is paused.
float ease_share(float rate);

/// One frame of easing from `value` towards `target`.
template <typename Value>
Value ease(const Value& value, const Value& target, float rate) {
  return engine::lerp(value, target, ease_share(rate));
}

}  // namespace kelvara
