/*
 * Checks the engine's formulas as plain functions, with no world or boat, against fixed figures.
 */
#include "simulation/engine/engine_formulas.h"

#include <gtest/gtest.h>

namespace kelvara {
namespace {

TEST(engine_formulas, ceilings_follow_power_gear_and_nitrous) {
  struct row {
    engine_power power;
    float ratio;
    float thrust;
    float speed_factor;
  };
  constexpr row rows[] = {
      {{250, 250, false}, 1, 6500, 1.125f},      {{250, 400, true}, 1, 8000, 1.2f},
      {{250, 900, false}, 1, 7000, 1.125f},      {{3000, 4500, false}, 1, 14000, 1.325f},
      {{3000, 4500, true}, 1.5f, 12500, 1.375f}, {{500, 500, false}, 2, 7500, 1.35f},
      {{500, 500, false}, -0.24f, 9000, 1.126f},
  };
  // A higher ratio trades thrust for speed: at equal power, going from -0.24 to 2 lowers thrust
  // from 9000 to 7500 and raises the speed factor from 1.126 to 1.35.
  for (const row& each : rows) {
    EXPECT_NEAR(thrust_ceiling(each.power, each.ratio), each.thrust, 0.01f);
    EXPECT_NEAR(speed_ceiling_factor(each.power, each.ratio), each.speed_factor, 1e-5f);
  }
}

TEST(engine_formulas, strong_engines_spin_up_sooner_and_none_overshoots) {
  EXPECT_FLOAT_EQ(spin_up_seconds(0, 5000), 1.4f);
  EXPECT_FLOAT_EQ(spin_up_seconds(1, 1000), 3.1f);
  EXPECT_NEAR(spin_up_seconds(1, 9000), 0.1f, 1e-6f);

  // After its smooth time a critically damped motion has 3 / e^2 of the way left.
  float rpm = 0;
  float rate = 0;
  for (int step = 0; step < 128; ++step) {
    rpm = smooth_damp(rpm, 1000, rate, 1, 1.0f / 128);
  }
  EXPECT_NEAR(rpm, 594, 1);

  // At this rate one step would cover about 781, far past the 10 that remain. The result stops at
  // the target and the rate is zeroed, so no speed carries over.
  rate = 1e5f;
  EXPECT_EQ(smooth_damp(990, 1000, rate, 1, 1.0f / 128), 1000);
  EXPECT_EQ(rate, 0);
}

}  // namespace
}  // namespace kelvara
