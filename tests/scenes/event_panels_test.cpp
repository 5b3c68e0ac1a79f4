// The event's board and its results, for a race of one round and for a ladder, at the window
// shapes that players use most: each panel is as full as its content, with no empty band between
// its lines and its buttons.
#include <algorithm>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "boat_model/boat_profile.h"
#include "engine/ui/canvas.h"
#include "engine/ui/element.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/scroll_view.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "playtest/player/screen_reader.h"
#include "racing/events/menu_event.h"
#include "racing/events/race_career.h"
#include "racing/events/tournament_board.h"
#include "racing/race/race_manager.h"
#include "saves/data_manager.h"
#include "saves/zu_save.h"
#include "simulation/boat/boat.h"
#include "support/running_game.h"

namespace kelvara {
namespace {

namespace ui = engine::ui;

constexpr std::array window_sizes{engine::ivec2{1280, 720}, engine::ivec2{1024, 768},
                                  engine::ivec2{2560, 1080}};
/// More than two lines' worth of nothing reads as a hole in the panel.
constexpr float widest_gap = 48;

struct event_panels : testing::running_game {
  void enter(const char* pin, const char* distance = "length_quarter",
             const char* rules = "mode_heads_up") {
    for (const char* control :
         {"play", "ok", "dealership", "river_racer", "buy_cash", "to_garage"}) {
      player.tap(control);
    }
    zu::core->save->tutorial_played = true;
    player.tap("race");
    player.tap("mode_single");
    player.reach("pin_home");
    player.wait(2);
    player.tap(pin);
    for (const char* control : {distance, rules, "sponsor_oem"}) {
      player.tap(control);
    }
    player.reach("event_go");
  }

  static race_career& career() { return *race_career::current; }
  static menu_event& menu() { return *ui_hud::instance->menu_event; }

  void resize(engine::ivec2 size) {
    world->device.screen_size = size;
    player.wait(0.1f);
    world->settle();
  }

  void race_round(bool won) {
    const time_block own{
        .race_mode = race_mode::drag_heads_up, .time_0 = 0.2f, .time_1320 = won ? 14.0f : 16.0f};
    const time_block rival{
        .race_mode = race_mode::drag_heads_up, .time_0 = 0.2f, .time_1320 = won ? 16.0f : 14.0f};
    career().event_next(own, rival, won ? result_type::round_bonus : result_type::round_lost, 16);
    player.tap("results_show");
    player.wait(2);
    while (!zu::core->menu->info_stripe->queue.empty()) {
      player.tap("ok");
      player.wait(0.5f);
    }
  }
};

ui::element& element_of(scene_object* object) {
  return *object->get<ui::element>();
}

ui::element& element_of(ui::element* shown) {
  return *shown;
}

/// A column's shown children, top first, less the spacers that push its buttons down.
std::vector<ui::element*> lines_of(ui::element& column) {
  std::vector<ui::element*> lines;
  for (ui::element* child : column.children()) {
    if (child->object().name() != "spacer") {
      lines.push_back(child);
    }
  }
  std::ranges::sort(lines, {}, [](ui::element* each) { return each->screen_bounds().min.y; });
  return lines;
}

/// The widest empty band, in canvas units, between one line of a column and the next.
float widest_band(ui::element& column) {
  const std::vector<ui::element*> lines = lines_of(column);
  float widest = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const float band = lines[i]->screen_bounds().min.y - lines[i - 1]->screen_bounds().max.y;
    widest = std::max(widest, band);
  }
  return widest / ui::canvas::scale();
}

/// Nothing in the column stands over the next line down.
bool lines_overlap(ui::element& column) {
  const std::vector<ui::element*> lines = lines_of(column);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i]->screen_bounds().min.y < lines[i - 1]->screen_bounds().max.y - 1) {
      return true;
    }
  }
  return false;
}

std::string size_name(engine::ivec2 size) {
  return fmt::format("{}x{}", size.x, size.y);
}

/// The figures that a quick race's sheet shows, by the choices that lead to it.
struct quick_race {
  const char* distance;
  const char* rules;
  const char* distance_shown;
  const char* rules_shown;
};

struct quick_race_board : event_panels, ::testing::WithParamInterface<quick_race> {};

TEST_P(quick_race_board, has_no_empty_band_in_either_panel) {
  const quick_race& race = GetParam();
  enter("pin_quick_race", race.distance, race.rules);
  ui::element& sheet = *menu().button_go->parent_element();
  const tournament_board& board = *menu().tournament_board;
  ui::element& portraits = element_of(board.singles.root);
  ui::element& panel = *portraits.parent_element();
  for (const engine::ivec2& size : window_sizes) {
    SCOPED_TRACE(size_name(size));
    resize(size);
    EXPECT_LE(widest_band(sheet), widest_gap);
    EXPECT_FALSE(lines_overlap(sheet));
    // The two portraits are most of their panel, and the two panels stand side by side as tall.
    EXPECT_GE(portraits.screen_bounds().height() / panel.screen_bounds().height(), 0.65f);
    EXPECT_NEAR(panel.screen_bounds().height(), sheet.screen_bounds().height(), 1);
    // Every figure reads whole, the longest rules in the narrowest sheet too.
    for (ui::label* line : sheet.object().all_in_children<ui::label>()) {
      if (line->object().active_in_hierarchy()) {
        EXPECT_FALSE(line->shortened()) << line->fitted_text();
      }
    }
  }
  // The round's figures are there to read, and each racer's boat under the racer.
  EXPECT_TRUE(player.sees(race.distance_shown));
  EXPECT_TRUE(player.sees(race.rules_shown));
  for (const tile_tournament& tile : board.singles.tiles) {
    const ui::label* boat = tile.rt->object().find("boat")->get<ui::label>();
    ASSERT_NE(boat, nullptr);
    EXPECT_THAT(boat->text(), ::testing::StartsWith("\""));
  }
}

INSTANTIATE_TEST_SUITE_P(
    event_panels, quick_race_board,
    ::testing::Values(quick_race{"length_quarter", "mode_heads_up", "Quarter mile",
                                 "First to the line"},
                      quick_race{"length_1000", "mode_indexed", "1,000 feet", "Close to the index"},
                      quick_race{"length_1000", "mode_bracket", "1,000 feet", "Run your dial-in"}),
    [](const auto& race) { return std::string{race.param.rules}; });

TEST_F(event_panels, a_ladder_keeps_its_whole_height_and_a_sheet_that_fits) {
  enter("pin_points");
  ui::element& sheet = *menu().button_go->parent_element();
  ui::element& strip = element_of(menu().tournament_board->scroll_rect);
  for (const engine::ivec2& size : window_sizes) {
    SCOPED_TRACE(size_name(size));
    resize(size);
    EXPECT_FALSE(lines_overlap(sheet));
    // From under the top bar to the foot of the window, less its margins.
    const float tall = strip.screen_bounds().height() / ui::canvas::scale();
    EXPECT_GE(tall, ui::canvas::extent().y - 160);
    EXPECT_TRUE(player.sees("Quarter mile"));
  }
}

TEST_F(event_panels, the_results_of_a_two_player_race_name_the_boat_that_the_other_player_raced) {
  enter("pin_quick_race");
  RaceManager& race = *RaceManager::instance;
  race.networked = true;
  race.remote_username = "Mara";
  race.boat_rival->profile = DataManager::instance->starting_boat->clone();
  race_round(true);
  EXPECT_TRUE(player.sees(race.boat_rival->profile->get_string())) << playtest::describe_screen();
  race.networked = false;
}

/// Won or lost: a lost round pays nothing, and its sheet has no purse to show.
struct result_sheet : event_panels, ::testing::WithParamInterface<bool> {};

TEST_P(result_sheet, of_a_round_has_no_empty_band) {
  enter("pin_quick_race");
  race_round(GetParam());
  ui::element& sheet = *menu().reward_result->parent_element();
  for (const engine::ivec2& size : window_sizes) {
    SCOPED_TRACE(size_name(size));
    resize(size);
    EXPECT_LE(widest_band(sheet), widest_gap);
    EXPECT_FALSE(lines_overlap(sheet));
  }
}

INSTANTIATE_TEST_SUITE_P(event_panels, result_sheet, ::testing::Bool(),
                         [](const auto& won) { return won.param ? "won" : "lost"; });

TEST_P(result_sheet, of_a_round_holds_its_buttons_inside_its_panel) {
  // A won round has the most lines: the purse, the driver's bar and the rival's boat.
  enter("pin_quick_race");
  race_round(GetParam());
  ui::element& sheet = *menu().reward_result->parent_element();
  for (const engine::ivec2& size : window_sizes) {
    SCOPED_TRACE(size_name(size));
    resize(size);
    const ui::box panel = sheet.screen_bounds();
    EXPECT_LE(panel.max.y, static_cast<float>(size.y));
    for (ui::button* control : sheet.object().all_in_children<ui::button>()) {
      const ui::box area = control->screen_bounds();
      EXPECT_TRUE(panel.contains(area.min) && panel.contains(area.max))
          << control->object().name() << " spans " << area.min.y << " to " << area.max.y
          << " in a panel from " << panel.min.y << " to " << panel.max.y;
    }
  }
}

TEST_F(event_panels, the_result_sheet_of_a_ladder_round_reads_every_line_whole) {
  // A ladder's round has the longest names: the event's and the stage's, and their titles.
  enter("pin_points", "length_quarter", "mode_bracket");
  race_round(false);
  ui::element& sheet = *menu().reward_result->parent_element();
  for (const engine::ivec2& size : window_sizes) {
    SCOPED_TRACE(size_name(size));
    resize(size);
    for (ui::label* line : sheet.object().all_in_children<ui::label>()) {
      if (line->object().active_in_hierarchy() && !line->text().empty()) {
        EXPECT_FALSE(line->shortened()) << line->fitted_text();
      }
    }
  }
  EXPECT_TRUE(player.sees("POINTS EVENT")) << playtest::describe_screen();
  EXPECT_TRUE(player.sees("Qualifiers Round 1 of 2")) << playtest::describe_screen();
}

}  // namespace
}  // namespace kelvara
