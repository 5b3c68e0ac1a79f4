#pragma once

namespace kelvara::engine {

/// How a value travels to its next key.
enum class easing {
  smooth,  ///< Slow at both ends.
  linear,
  in,         ///< Slow at the start.
  out,        ///< Slow at the end.
  overshoot,  ///< Passes the key and comes back.
  bounce,     ///< Lands on the key like a dropped ball.
  step,       ///< Jumps at the last moment.
};

/// The share of the way covered after `share` (clamped to 0..1) of the time.
float ease(easing kind, float share);

}  // namespace kelvara::engine
