#include "playtest/driver/driver.h"
#include "racing/race/race_manager.h"
#include "simulation/boat/boat.h"
#include "support/running_game.h"

namespace kelvara {

using tutorial_hint = testing::running_game;

TEST_F(tutorial_hint, a_throttle_still_held_from_the_rope_does_not_jump_the_start) {
  player.tap("tutorial");
  playtest::driver{player}.take_the_helm();
  player.key_down(engine::key::space);
  player.until("Pay attention!");
  player.wait(4);
  EXPECT_LT(RaceManager::instance->boat_player->get_speed(), 5);
}

}  // namespace kelvara
