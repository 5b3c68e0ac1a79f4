#pragma once

#include "engine/core/world.h"

namespace kelvara::testing {

inline constexpr float frame_seconds = 1.0f / 60;

/// Steps the current world through `duration` seconds of real time.
inline void run_for(float duration, float frame = frame_seconds) {
  for (long frames = std::lround(duration / frame); frames > 0; --frames) {
    engine::world::current().step(frame);
  }
}

/// Steps until `done()`; false if `limit` seconds pass first.
template <typename Condition>
[[nodiscard]] bool run_until(Condition done, float limit = 30) {
  for (float spent = 0; spent < limit && !done(); spent += frame_seconds) {
    engine::world::current().step(frame_seconds);
  }
  return done();
}

}  // namespace kelvara::testing
