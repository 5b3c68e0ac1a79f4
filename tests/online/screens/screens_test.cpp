#include <gtest/gtest.h>

#include "engine/ui/widgets/label.h"
#include "framework/menus/zu_menu.h"
#include "framework/zu.h"
#include "online/leaderboard/menu_leaderboard.h"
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

}  // namespace
}  // namespace kelvara
