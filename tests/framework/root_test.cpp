/*
 * Feeds accelerometer readings to a running game and checks the tilt it works out, with and
 * without a calibrated rest pose. A reading counts from the next step, so one is taken before each
 * check.
 */
#include "framework/easing.h"
#include "framework/zu.h"
#include "support/running_game.h"

namespace kelvara {
namespace {

using root = testing::running_game;

TEST_F(root, tilt_is_the_lean_from_the_calibrated_pose_scaled_and_clamped) {
  zu& game = *zu::core;
  // Each lean is measured against a rest pose of (0.3, 0.3, 1).
  const struct {
    vec3 reading;
    // The lean times golden squared, about 2.618, held between -1 and 1: 0.5 gives 1.309 and so 1,
    // while 0.2 gives 0.5236.
    float side;
    float vertical;
  } poses[] = {
      {{0.3f, 0.3f, 1}, 0, 0},
      {{0.8f, 0.3f, 1}, 1, 0},
      {{0.1f, 0.5f, 1}, -0.2f * golden * golden, 0.2f * golden * golden},
      {{-0.9f, 1.9f, 1}, -1, 1},
  };
  world->input.acceleration = vec3{0.3f, 0.3f, 1};
  game.recalibrate_gyro();
  for (const auto& pose : poses) {
    world->input.acceleration = pose.reading;
    player.step();
    EXPECT_NEAR(game.side_tilt, pose.side, 1e-5f) << pose.reading.x;
    EXPECT_NEAR(game.vertical_tilt, pose.vertical, 1e-5f) << pose.reading.y;
    EXPECT_NEAR(game.currentAcceleration.z, 0, 1e-6f);
  }
  // The lean itself is not clamped: -0.9 less 0.3.
  EXPECT_NEAR(game.currentAcceleration.x, -1.2f, 1e-6f);
}

TEST_F(root, tilt_before_any_calibration_is_measured_from_level) {
  world->input.acceleration = vec3{0.5f, -0.2f, 0};
  player.step();
  EXPECT_EQ(zu::core->side_tilt, 1);
  EXPECT_NEAR(zu::core->vertical_tilt, -0.5236f, 1e-4f);
}

}  // namespace
}  // namespace kelvara
