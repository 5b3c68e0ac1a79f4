/*
 * Scales a rate by frame time, capped so slow frames cannot overshoot.
 */
#include "framework/easing.h"

#include "engine/core/clock.h"

namespace kelvara {

float ease_share(float rate) {
  return engine::clamp01(rate * engine::clock().real_delta_time());
}

}  // namespace kelvara
