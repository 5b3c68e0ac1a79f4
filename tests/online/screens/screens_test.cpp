/*
 * Drives the online screens of a running game through a scripted player who taps and reads what is
 * shown, and measures the widgets themselves where text would not tell enough. Tests that need a
 * signed-in player build a fake backend, give it its answers, hand it to the world's connections
 * and only then start the sign-in and wait for it. The layout tests repeat their measurements at
 * three screen sizes, and let the world settle after each change before they read any bounds.
 */
#include <algorithm>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/scroll_view.h"
#include "framework/game_manager.h"
#include "framework/menus/zu_menu.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "online/backend/fake_backend.h"
#include "online/leaderboard/leaderboard_page.h"
#include "online/leaderboard/menu_leaderboard.h"
#include "online/showroom/menu_showroom.h"
#include "online/social/zu_facebook.h"
#include "online/zu_mobile.h"
#include "services/connections.h"
#include "support/running_game.h"

namespace kelvara {
namespace {

namespace ui = engine::ui;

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

TEST_F(online_screens, the_offline_board_keeps_faint_rows_down_to_the_foot_of_its_panel) {
  player.tap("leaderboard");
  ui::element& ghosts = *world->root().find("ghost_rows")->get<ui::element>();
  for (const engine::ivec2& size : {engine::ivec2{1280, 720}, {1024, 768}, {2560, 1080}}) {
    SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
    world->device.screen_size = size;
    player.wait(0.1f);
    world->settle();
    // The screen's y runs up: the lowest row is the one with the least.
    float lowest = ghosts.screen_bounds().max.y;
    for (ui::element* row : ghosts.children()) {
      lowest = std::min(lowest, row->screen_bounds().min.y);
    }
    // The gap below the lowest row is divided by the canvas scale, so the limits hold in canvas
    // units at each screen size. A gap of 63 passes, one of 64 fails, and a negative one means
    // that a row hangs below the panel.
    const float band = (lowest - ghosts.screen_bounds().min.y) / ui::canvas::scale();
    EXPECT_GE(band, 0) << "a row stands past the panel";
    EXPECT_LT(band, 56 + 8) << "room for another row was left bare";
  }
}

TEST_F(online_screens, a_row_shows_a_players_name_as_typed_and_lights_only_when_told) {
  player.tap("leaderboard");
  tile_leaderboard_entry& tile = *board()._go_leaderboard_entries.front();
  // The name holds a closed tag and one left open. Both must come out as plain characters, since a
  // label that read them as markup would show a shorter text than was typed.
  const std::string typed = "<b>BOLD</b><color=#FF0000>";
  tile.load_metadata(
      {.display_name = typed, .player_id = "P", .position = 7, .pretty_stat_value = "9.870 s"});
  player.step();
  EXPECT_EQ(tile.name->shown_text(), typed);
  EXPECT_FALSE(tile.background->object().active_self());
  tile.highlight();
  EXPECT_TRUE(tile.background->object().active_self());
  // Clearing both hides the row and drops its entry, so the tile does not keep the data of the
  // player it showed last.
  tile.clear();
  EXPECT_FALSE(tile.object().active_self());
  EXPECT_FALSE(tile.entry.has_value());
}

TEST_F(online_screens, a_new_page_of_the_leaderboard_opens_at_its_first_row) {
  // Full pages wherever they are asked for, so that there is always a next one; the player is
  // tenth, and so on the first page as well as on the page around them.
  constexpr int own_position = 9;
  // Builds a full page of 25 records with positions counted from 0. A start of 0 gives 0 to 24
  // with the player at 9; a start of 25 gives 25 to 49, rivals only.
  const auto page_from = [](int start) {
    protocol::leaderboard_result page;
    for (int at = start; at < start + leaderboard_page::num_records_to_fetch; ++at) {
      page.leaderboard.push_back({.player_id = at == own_position ? "ME" : "RIVAL",
                                  .display_name = "RACER",
                                  .stat_value = 1,
                                  .position = at});
    }
    return testing::fake_backend::answer{protocol::to_json(page), std::nullopt};
  };
  auto made = std::make_unique<testing::fake_backend>();
  made->handlers[std::string(protocol::call::get_leaderboard)] = [page_from](const auto& body) {
    return page_from(
        protocol::from_json<protocol::leaderboard_request>(body).value().start_position);
  };
  made->handlers[std::string(protocol::call::get_leaderboard_around_player)] =
      [page_from](const auto&) { return page_from(0); };
  protocol::login_result login;
  login.player_id = "ME";
  login.session_ticket = "ticket";
  // These answers have to be in place before load_metadata starts the sign-in, and before the move
  // below, which leaves made empty.
  made->answer_with(protocol::call::login_with_device, login);
  made->answer_with(protocol::call::get_time, protocol::time_result{});
  made->answer_with(protocol::call::get_files, protocol::files_result{});
  made->answer_with(protocol::call::update_statistics, protocol::empty_result{});
  world->get<services::connections>().backend = std::move(made);
  zu::core->mobile->playfab->load_metadata();
  player.until([] { return zu::core->mobile->playfab->playfab_is_logged_in(); }, "a sign-in");

  // The page around the player opens at the player's row.
  player.tap("leaderboard");
  player.reach("my_rank");
  player.step();
  ui::scroll_view& rows = *board().scroll_rect_results;
  // The player is the tenth row, far enough down that showing it takes some scrolling.
  EXPECT_GT(rows.scroll().y, 0);
  // The order matters: leaderboard_up needs a page before the current one, and the step down from
  // the top gives it one.
  for (const char* other_page : {"top_ranks", "leaderboard_down", "leaderboard_up"}) {
    SCOPED_TRACE(other_page);
    // The list is pushed to its end first, so that a scroll of 0 afterwards has to come from
    // opening the new page.
    rows.set_scroll({0, rows.max_scroll().y});
    player.tap(other_page);
    player.reach("my_rank");
    player.step();
    EXPECT_EQ(rows.scroll().y, 0);
  }
}

// One case of the table below: what the server holds, and the sentence that the screen must show
// for it.
struct short_board {
  const char* name;
  int rows;
  int own_position;  ///< From 0; -1 for a player not on the board.
  bool own_time;     ///< Whether the player's row holds a time, or the board's blank.
  const char* standing;
};

TEST_F(online_screens, a_short_board_fills_its_panel_with_where_the_player_stands) {
  constexpr std::array boards{
      short_board{"empty", 0, -1, false, "NO TIMES YET"},
      short_board{"one, someone else", 1, -1, false, "YOU ARE NOT ON THE BOARD YET"},
      short_board{"one, the player before a race", 1, 0, false, "NO TIME OF YOURS YET"},
      short_board{"two, the player first", 2, 0, true, "YOU LEAD THE BOARD"},
      short_board{"two, the player second", 2, 1, true, "YOU ARE 2 OF 2"},
  };
  const short_board* asked = &boards.front();
  // Captures the pointer by reference, so moving asked to another case changes what the installed
  // handlers answer from then on, with no new backend or sign-in. The request's start position is
  // ignored, as each of these boards fits on one page.
  const auto answer = [&asked](const auto&) {
    protocol::leaderboard_result page;
    for (int at = 0; at < asked->rows; ++at) {
      const bool own = at == asked->own_position;
      page.leaderboard.push_back({.player_id = own ? "ME" : "RIVAL",
                                  .display_name = "RACER",
                                  .stat_value = own && !asked->own_time ? 0 : 986000 - at,
                                  .position = at});
    }
    return testing::fake_backend::answer{protocol::to_json(page), std::nullopt};
  };
  auto made = std::make_unique<testing::fake_backend>();
  made->handlers[std::string(protocol::call::get_leaderboard)] = answer;
  made->handlers[std::string(protocol::call::get_leaderboard_around_player)] = answer;
  protocol::login_result login;
  login.player_id = "ME";
  login.session_ticket = "ticket";
  made->answer_with(protocol::call::login_with_device, login);
  made->answer_with(protocol::call::get_time, protocol::time_result{});
  made->answer_with(protocol::call::get_files, protocol::files_result{});
  made->answer_with(protocol::call::update_statistics, protocol::empty_result{});
  world->get<services::connections>().backend = std::move(made);
  zu::core->mobile->playfab->load_metadata();
  player.until([] { return zu::core->mobile->playfab->playfab_is_logged_in(); }, "a sign-in");

  // Opened once before the loop, because each round begins by leaving the board with back.
  player.tap("leaderboard");
  ui::scroll_view& rows = *board().scroll_rect_results;
  for (const short_board& each : boards) {
    asked = &each;
    // In again, which loads the board afresh.
    player.tap("back");
    player.tap("leaderboard");
    player.reach("my_rank");
    for (const engine::ivec2& size : {engine::ivec2{1280, 720}, {1024, 768}, {2560, 1080}}) {
      SCOPED_TRACE(fmt::format("{} at {}x{}", each.name, size.x, size.y));
      world->device.screen_size = size;
      player.wait(0.1f);
      world->settle();
      EXPECT_TRUE(player.sees(each.standing));
      // What the list shows reaches down to the panel's foot; the screen's y runs up.
      float lowest = rows.screen_bounds().max.y;
      for (ui::element* shown : rows.content().children()) {
        lowest = std::min(lowest, shown->screen_bounds().min.y);
      }
      // The share of the view's height that its children cover from the top. With a view from 100
      // to 700 and a lowest child at 120 it is 580 / 600, about 0.97, which passes. With no
      // children lowest stays at the top and the share is 0.
      const float filled = (rows.screen_bounds().max.y - lowest) / rows.screen_bounds().height();
      EXPECT_GE(filled, 0.95f);
    }
    // The next board is opened at this size, not at the wide one that the loop ends on.
    world->device.screen_size = {1280, 720};
    player.step();
  }
}

TEST_F(online_screens, back_closes_the_sign_in_dialog_as_cancel_does) {
  world->get<services::connections>().backend = std::make_unique<testing::fake_backend>();
  player.tap("settings");
  player.tap("cloud_backup");
  player.tap("YES");
  player.reach("sign_in_confirm");
  // The first press only leaves the field that has the caret; the next leaves the dialog.
  player.tap("account_name");
  player.key(engine::key::escape);
  EXPECT_TRUE(player.can_press("sign_in_confirm"));
  player.key(engine::key::escape);
  player.wait(0.5f);
  EXPECT_FALSE(player.can_press("sign_in_confirm"));
  EXPECT_FALSE(zu::core->mobile->facebook->fb_is_logged_in());
  // Asked again, the dialog opens again.
  player.tap("cloud_backup");
  player.tap("YES");
  EXPECT_TRUE(player.can_press("sign_in_confirm"));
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
  // Leaving the empty hall must not leave a page load marked as running.
  EXPECT_FALSE(ui_hud::instance->menu_showroom->page_load_in_progress);
}

}  // namespace
}  // namespace kelvara
