/*
 * Follows which of two buttons, host or join, wears the primary look while a passcode is typed.
 * The test buys a boat, goes through the two-player menu to the private page, then types and
 * deletes characters, asking after each change which button leads.
 */
#include <gmock/gmock.h>

#include "engine/ui/widgets/button.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "online/match/menu_multiplayer.h"
#include "playtest/player/screen_reader.h"
#include "saves/zu_save.h"
#include "scenes/theme/buttons.h"
#include "support/running_game.h"

namespace kelvara {
namespace {

struct lobby_look : testing::running_game {
  // Told by the ink of the button's normal face; a control that is not found, or is no ui::button,
  // counts as not leading.
  static bool leads(const char* control) {
    const std::optional<playtest::seen_control> seen = playtest::find_control(control);
    const auto* made = seen ? dynamic_cast<const ui::button*>(seen->control) : nullptr;
    return made != nullptr && made->faces().normal.ink == theme::looks::primary.normal.ink;
  }
};

TEST_F(lobby_look, the_private_page_leads_with_joining_once_a_whole_code_is_typed) {
  for (const char* control : {"play", "ok", "dealership", "river_racer", "buy_cash", "to_garage"}) {
    player.tap(control);
  }
  zu::core->save->tutorial_played = true;
  for (const char* control : {"race", "mode_two_players"}) {
    player.tap(control);
  }
  player.reach("match_private");
  player.wait(1);
  player.tap("match_private");
  player.reach("host");
  EXPECT_TRUE(leads("host"));
  EXPECT_FALSE(leads("join"));

  player.tap("passcode");
  player.type("42A");
  EXPECT_TRUE(leads("host"));
  // The fourth character completes the code, in lower case too; deleting it hands the lead back to
  // host.
  player.type("b");
  EXPECT_FALSE(leads("host"));
  EXPECT_TRUE(leads("join"));
  player.key(engine::key::backspace);
  EXPECT_TRUE(leads("host"));
}

}  // namespace
}  // namespace kelvara
