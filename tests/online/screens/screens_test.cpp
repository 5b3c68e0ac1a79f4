#include <gtest/gtest.h>

#include "engine/ui/widgets/label.h"
#include "framework/game_manager.h"
#include "framework/menus/zu_menu.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "online/leaderboard/menu_leaderboard.h"
#include "online/showroom/menu_showroom.h"
#include "support/running_game.h"

namespace kelvara {
namespace {

struct online_screens : testing::running_game {
  static menu_leaderboard& board() { return *zu::core->menu->leaderboard; }
};

TEST_F(online_screens, the_leaderboard_says_it_is_offline_and_keeps_the_way_to_try_again) {
  player.tap("leaderboard");
  EXPECT_TRUE(player.sees(menu_leaderboard::offline_text));
  EXPECT_TRUE(player.can_press("my_rank"));
  EXPECT_TRUE(player.can_press("top_ranks"));
  EXPECT_FALSE(player.can_press("leaderboard_up"));
  EXPECT_FALSE(player.can_press("leaderboard_down"));
  player.tap("top_ranks");
  EXPECT_TRUE(player.sees(menu_leaderboard::offline_text));
  player.tap("back");
  EXPECT_EQ(zu::core->menu->menu_state, zu_menu_state::main_menu_home);
}

TEST_F(online_screens, a_row_shows_a_players_name_as_typed_and_lights_only_when_told) {
  player.tap("leaderboard");
  tile_leaderboard_entry& tile = *board()._go_leaderboard_entries.front();
  const std::string typed = "<b>BOLD</b><color=#FF0000>";
  tile.load_metadata(
      {.display_name = typed, .player_id = "P", .position = 7, .pretty_stat_value = "9.870 s"});
  player.step();
  EXPECT_EQ(tile.name->shown_text(), typed);
  EXPECT_FALSE(tile.background->object().active_self());
  tile.highlight();
  EXPECT_TRUE(tile.background->object().active_self());
  tile.clear();
  EXPECT_FALSE(tile.object().active_self());
  EXPECT_FALSE(tile.entry.has_value());
}

TEST_F(online_screens, the_boat_show_is_closed_to_the_offline_and_its_empty_hall_can_be_left) {
  player.tap("play");
  player.tap("ok");
  player.reach("dealership");
  EXPECT_FALSE(player.can_press("boat_show_button"));

  // Signed out the way in is hidden, so go round it: the screen must still cope.
  GameManager::instance->switch_state(game_state::showroom);
  player.wait(1);
  EXPECT_TRUE(player.sees(menu_showroom::offline_text));
  EXPECT_FALSE(player.can_press("vote"));
  player.tap("back");
  player.reach("dealership");
  EXPECT_EQ(GameManager::instance->game_state, game_state::garage);
  EXPECT_FALSE(ui_hud::instance->menu_showroom->page_load_in_progress);
}

}  // namespace
}  // namespace kelvara
