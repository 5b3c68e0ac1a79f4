/*
 * Checks that ease() moves by real time while the world's clock stands still, and stops at its
 * target.
 */
#include "framework/easing.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace kelvara {

TEST(easing, follows_real_time_and_never_overshoots) {
  engine::world world;
  world.clock.time_scale = 0;
  world.step(0.1f);
  // A step of 0.1 at speed 2 covers a fifth of the way. At speed 50 the share would be 5, so it is
  // capped at 1.
  EXPECT_FLOAT_EQ(ease(0.0f, 10.0f, 2), 2);
  EXPECT_FLOAT_EQ(ease(0.0f, 10.0f, 50), 10);
}

}  // namespace kelvara
