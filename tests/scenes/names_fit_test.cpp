// The longest names that the game makes up, on the panels that show them, at the window shapes
// players use most: none ends in an ellipsis.
#include <algorithm>

#include "boat_model/metadata_manager.h"
#include "engine/ui/text/text_block.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/scroll_view.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/text/name_forms.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "online/showroom/boat_show_rules.h"
#include "online/showroom/button_showroom.h"
#include "racing/events/menu_event.h"
#include "racing/events/race_career.h"
#include "racing/events/tournament_board.h"
#include "saves/zu_save.h"
#include "support/running_game.h"

namespace kelvara {
namespace {

namespace ui = engine::ui;

constexpr std::array window_sizes{engine::ivec2{1280, 720}, engine::ivec2{1024, 768},
                                  engine::ivec2{2560, 1080}};

/// The widest of a list of words in a style.
std::string widest(const std::vector<std::string>& words, const ui::text_style& style) {
  const auto width = [&style](const std::string& word) {
    return ui::text_block(word, style, ui::markup::plain).measure().x;
  };
  return *std::ranges::max_element(words, {}, width);
}

/// The widest name that the racers' lists can make, first name, nickname and last name.
std::string widest_name(const ui::text_style& style) {
  const metadata_manager lists = metadata_manager::load();
  return fmt::format(R"({} "{}" {})", widest(lists.male_first_names, style),
                     widest(lists.nick_names, style), widest(lists.last_names, style));
}

struct names_fit : testing::running_game {
  names_fit() {
    for (const char* control :
         {"play", "ok", "dealership", "river_racer", "buy_cash", "to_garage"}) {
      player.tap(control);
    }
    zu::core->save->tutorial_played = true;
    player.tap("race");
    player.tap("mode_single");
    player.reach("pin_home");
    player.wait(2);
    player.tap("pin_points");
    for (const char* control : {"length_quarter", "mode_heads_up", "sponsor_oem"}) {
      player.tap(control);
    }
    player.reach("event_go");
  }

  static race_career& career() { return *race_career::current; }
  static menu_event& menu() { return *ui_hud::instance->menu_event; }

  /// Every racer of the event takes the longest name there is.
  void rename_the_field(const std::string& name) {
    for (racer* each : career().tournament.qualifiers_list) {
      if (each != &career().racer_player) {
        each->avatar_profile.name = name;
      }
    }
  }

  /// Each racer's label, at each window size, shows the form of the name that the table expects
  /// for that size (0 the whole name, 1 without the nickname, 2 with an initial), and never an
  /// ellipsis.
  void expect_forms(const std::vector<ui::label*>& labels, const std::string& whole,
                    const std::array<int, window_sizes.size()>& forms) {
    const std::vector<std::string> shorter = name_short_forms(whole);
    for (std::size_t i = 0; i < window_sizes.size(); ++i) {
      const engine::ivec2 size = window_sizes[i];
      SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
      world->device.screen_size = size;
      player.step();
      const std::string& expected = forms[i] == 0 ? whole : shorter.at(forms[i] - 1);
      for (ui::label* each : labels) {
        if (each->text() != whole) {
          continue;  // the player's own tile
        }
        EXPECT_FALSE(each->shortened()) << each->fitted_text();
        EXPECT_EQ(each->fitted_text(), expected);
      }
    }
    world->device.screen_size = engine::ivec2{1280, 720};
    player.step();
  }

  void run_round() {
    const time_block own{.race_mode = race_mode::drag_heads_up, .time_0 = 0.2f, .time_1320 = 14};
    const time_block rival{.race_mode = race_mode::drag_heads_up, .time_0 = 0.2f, .time_1320 = 16};
    career().event_next(own, rival, result_type::round_bonus, 16);
    player.tap("results_show");
    player.wait(2);
    while (!zu::core->menu->info_stripe->queue.empty()) {
      player.tap("ok");
      player.wait(0.5f);
    }
  }
};

/// A round's tiles, each as full as a raced one gets: a slow time and the winner's tick.
std::vector<ui::label*> raced_titles_of(const tournament_board::table& table) {
  std::vector<ui::label*> titles;
  for (const tile_tournament& tile : table.tiles) {
    tile.time->set_text("21.532s");
    tile.icon->set_active(true);
    titles.push_back(tile.title);
  }
  return titles;
}

TEST_F(names_fit, the_longest_racer_names_fit_the_board_and_the_timeslip_at_every_size) {
  const std::string longest =
      widest_name(menu().tournament_board->qualification.tiles.front().title->style());
  ASSERT_FALSE(name_short_forms(longest).empty());
  rename_the_field(longest);
  menu().load_tournament_board();
  // The longest name against each panel, at 1280x720, 1024x768 and 2560x1080.
  constexpr int whole = 0;
  constexpr int no_nickname = 1;
  constexpr int initial = 2;
  {
    SCOPED_TRACE("qualifying");
    expect_forms(raced_titles_of(menu().tournament_board->qualification), longest,
                 {whole, no_nickname, whole});
  }

  // Two qualifying rounds lead to the ladder; the first of them shows a rival's slip.
  run_round();
  {
    SCOPED_TRACE("timeslip");
    expect_forms({menu().rival_timeslip.name}, longest, {whole, whole, whole});
  }
  player.tap("results_continue");
  run_round();
  player.tap("results_continue");
  player.reach("event_go");
  SCOPED_TRACE("ladder");
  // Where text is drawn larger than designed, the tiles widen with it.
  const tournament_board& board = *menu().tournament_board;
  for (const tournament_board::table* round : {&board.rounds[0], &board.rounds[1]}) {
    expect_forms(raced_titles_of(*round), longest, {initial, initial, initial});
  }
}

TEST_F(names_fit, the_event_sheet_wraps_its_class_and_keeps_its_purse_once_the_event_is_over) {
  for (const engine::ivec2& size : window_sizes) {
    SCOPED_TRACE(size.x);
    world->device.screen_size = size;
    player.step();
    EXPECT_FALSE(menu().event_class->shortened()) << menu().event_class->fitted_text();
  }
  world->device.screen_size = engine::ivec2{1280, 720};
  player.step();

  // Out of the event after two forfeits: the sheet still lists what each place paid.
  time_block forfeit{.race_mode = race_mode::drag_heads_up};
  forfeit.force_disqualify();
  for (int round = 0; round < 2; ++round) {
    career().event_next(forfeit, forfeit, result_type::disqualified_forfeit, 16);
    player.tap("results_show");
    player.wait(2);
    while (!zu::core->menu->info_stripe->queue.empty()) {
      player.tap("ok");
      player.wait(0.5f);
    }
    player.tap("results_continue");
  }
  player.reach("event_return");
  for (const prize_table::line& line : menu().prizes.lines) {
    if (line.place->text() == "1ST") {
      EXPECT_TRUE(line.root->active_self());
    }
  }
  EXPECT_TRUE(menu().prizes.lines[0].root->active_self());
}

TEST_F(names_fit, the_boat_shows_longest_call_and_countdown_fit_its_garage_button) {
  player.tap("back");
  player.tap("back");
  player.reach("race");
  auto& door = *world->root().find("boat_show")->get<button_showroom>();
  door.root->set_active(true);
  door.text_status->set_text("PREVIEW\nSHOW!");
  for (const double seconds : {6 * 86400.0 + 23 * 3600, 23 * 3600.0 + 59 * 60, 59 * 60.0 + 59}) {
    door.text_time->set_text(boat_show::short_countdown(seconds));
    for (const engine::ivec2& size : window_sizes) {
      SCOPED_TRACE(fmt::format("{} at {}x{}", door.text_time->text(), size.x, size.y));
      world->device.screen_size = size;
      player.step();
      EXPECT_FALSE(door.text_status->shortened());
      EXPECT_FALSE(door.text_time->shortened());
    }
  }
}

TEST_F(names_fit, a_wide_window_spreads_the_qualifying_table_over_the_board) {
  const tournament_board& board = *menu().tournament_board;
  ui::element& table = *board.qualification.root->get<ui::element>();
  const auto share_of_board = [&] {
    player.step();
    return table.bounds().width() / board.scroll_rect->bounds().width();
  };
  EXPECT_LE(share_of_board(), 1.01f) << "1280x720";
  world->device.screen_size = engine::ivec2{2560, 1080};
  EXPECT_GT(share_of_board(), 0.95f) << "2560x1080: no empty band either side";
  EXPECT_LE(share_of_board(), 1.01f);
}

}  // namespace
}  // namespace kelvara
