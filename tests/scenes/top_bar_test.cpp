// The top bar's page buttons, on the page that each one opens.
#include "engine/core/world.h"
#include "engine/ui/control.h"
#include "support/running_game.h"

namespace kelvara {
namespace {

namespace ui = engine::ui;

using top_bar = testing::running_game;

const ui::control& button(engine::world& world, const char* name) {
  return *world.root().find(name)->get<ui::control>();
}

TEST_F(top_bar, a_page_button_is_drawn_disabled_on_its_own_page_and_live_elsewhere) {
  const char* const buttons[] = {"settings", "store", "wallet_cash", "wallet_gems", "wallet_chips"};
  for (const char* opened : buttons) {
    SCOPED_TRACE(opened);
    player.tap("home");
    player.tap(opened);
    player.wait(1);
    for (const char* each : buttons) {
      const bool own = std::string_view{each} == opened;
      EXPECT_EQ(button(*world, each).interactable(), !own) << each;
      EXPECT_EQ(player.can_press(each), !own) << each;
    }
  }
  // Out of the 2D menu, in the garage, every one of them opens its page again.
  player.tap("home");
  player.tap("play");
  player.wait(1);
  if (player.can_press("ok")) {
    player.tap("ok");  // the daily bonus
  }
  for (const char* each : buttons) {
    EXPECT_TRUE(button(*world, each).interactable()) << each;
  }
  player.tap("settings");
  player.reach("rename");
}

}  // namespace
}  // namespace kelvara
