#include "framework/zu.h"
#include "saves/zu_save.h"
#include "support/running_game.h"

namespace kelvara {

using rename_test = testing::running_game;

TEST_F(rename_test, offline_it_gives_the_true_reason_and_lets_the_player_go) {
  player.tap("settings");
  player.tap("rename");
  player.type("speedy");
  player.tap("CONFIRM");
  player.until("You are offline");
  player.tap("ok");
  player.reach("quality");
  EXPECT_EQ(zu::core->save->username, "");
}

}  // namespace kelvara
