// The menus and panels at the window shapes that players use most, from 4:3 to 21:9: no text on
// them ends in an ellipsis where the whole of it was meant to be read.
#include <functional>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/ui/canvas.h"
#include "engine/ui/widgets/label.h"
#include "framework/zu.h"
#include "saves/zu_save.h"
#include "support/running_game.h"

namespace kelvara {
namespace {

namespace ui = engine::ui;

// The first size is also the one that the walk through the pages returns to before its next taps.
constexpr std::array window_sizes{engine::ivec2{1280, 720}, engine::ivec2{1024, 768},
                                  engine::ivec2{2560, 1080}};

/// The shown texts that end in an ellipsis, each with its page's size.
std::vector<std::string> cut_texts(engine::world& world) {
  std::vector<std::string> cut;
  const ui::box screen{{}, world.device.screen_size};
  // A std::function, because the lambda has to call itself by name. Returning early on a hidden or
  // fully transparent element skips everything beneath it too, so the labels of a faded panel are
  // not reported.
  const std::function<void(ui::element&)> visit = [&](ui::element& branch) {
    if (branch.look.opacity <= 0 || !branch.object().active_in_hierarchy()) {
      return;
    }
    auto* words = dynamic_cast<ui::label*>(&branch);
    // Labels wholly outside the window, such as rows scrolled out of view, do not count. An
    // element that is not a label gives a null pointer here, but its children are still visited.
    if (words != nullptr && !words->text().empty() &&
        !words->screen_bounds().overlap(screen).empty() && words->shortened()) {
      cut.push_back(fmt::format("{} ({})", words->fitted_text(), words->object().name()));
    }
    for (ui::element* child : branch.children()) {
      visit(*child);
    }
  };
  // Layout has to settle first, or the labels would answer for the previous window size.
  world.settle();
  for (ui::canvas* layer : ui::canvases()) {
    visit(*layer);
  }
  return cut;
}

struct page_case {
  const char* name;
  std::vector<const char*> taps;  ///< From the page before.
};

using whole_text = testing::running_game;

TEST_F(whole_text, no_menu_page_cuts_its_text_from_4_3_to_21_9) {
  // The table is a single walk through the game, so the order of its rows matters. "chests" taps
  // only its tab because the row before has already opened the page that holds it, and the garage
  // rows come after the one that buys a boat. Adding, moving or dropping a row changes where the
  // following ones start.
  const page_case pages[] = {
      {"home", {}},
      {"two players", {"two_players"}},
      {"how to race", {"home", "help"}},
      {"settings", {"settings"}},
      {"store", {"home", "store"}},
      {"blue chips", {"home", "wallet_chips"}},
      {"chests", {"tab_chests"}},
      {"achievements", {"home", "achievements"}},
      {"journal", {"home", "journal"}},
      {"dealership", {"home", "play", "ok", "dealership"}},
      {"workshop", {"river_racer", "buy_cash"}},
      {"engine", {"engine"}},
      {"engine block", {"BLOCK"}},
      {"garage", {"back", "back", "back"}},
      {"repair", {"repair"}},
      {"upgrades", {"back", "boat", "UPGRADE"}},
      {"drive parts", {"shop_propulsion"}},
      {"tuning", {"back", "back", "TUNING"}},
      {"boat levels", {"back", "LEVELS"}},
      {"dyno", {"back", "dyno"}},
      {"licences", {"back", "to_garage", "license_change"}},
      {"world map", {"back", "race", "NO", "ok"}},
      {"event length", {"pin_points"}},
      {"event mode", {"length_quarter"}},
      {"sponsor", {"mode_bracket"}},
      {"qualifying", {"sponsor_oem"}},
      {"two-player modes", {"back", "back", "race", "mode_two_players"}},
      {"public match", {"match_public"}},
      {"private match", {"back", "mode_private"}},
      {"leaderboard", {"home", "leaderboard"}},
  };

  for (const page_case& page : pages) {
    for (const char* control : page.taps) {
      player.tap(control);
    }
    // Gives the page time to finish opening before it is measured.
    player.wait(3);
    for (const engine::ivec2& size : window_sizes) {
      world->device.screen_size = size;
      player.step();
      // An expectation rather than an assertion, so a cut text on one page does not stop the walk
      // and the remaining pages are still reported.
      EXPECT_THAT(cut_texts(*world), ::testing::IsEmpty())
          << page.name << " at " << size.x << "x" << size.y;
    }
    // Back to the first size, so the next row's taps are made in the same window whatever was
    // measured last.
    world->device.screen_size = window_sizes.front();
    player.step();
  }
}

}  // namespace
}  // namespace kelvara
