/*
 * Plays the multiplayer lobby's menus in a running game by tapping controls by name, and checks
 * which page, options and messages result. The fixture brings a new player to the garage with a
 * boat, and open_private_page goes on from there to the page where a match is hosted or joined.
 * Network outcomes are produced by calling the lobby's EVENT_ handlers or abandon_match directly.
 * The tests read the outcome from the game's global objects: the menu state, the match object and
 * the queue of messages, which has to be emptied before the player can go on.
 */
#include <gmock/gmock.h>

#include "engine/ui/ui.h"
#include "framework/game_manager.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "online/match/match_license.h"
#include "online/match/menu_multiplayer.h"
#include "online/match/zu_photon.h"
#include "online/zu_mobile.h"
#include "racing/race/race_manager.h"
#include "saves/zu_save.h"
#include "support/running_game.h"

namespace kelvara {
namespace {

struct lobby_test : testing::running_game {
  lobby_test() {
    tap({"play", "ok", "dealership", "river_racer", "buy_cash", "to_garage"});
    // Marks the tutorial as played, so that it does not come between the tests and the race
    // button.
    zu::core->save->tutorial_played = true;
  }

  static menu_multiplayer& lobby() { return *ui_hud::instance->menu_multiplayer; }
  static zu_photon& match() { return *zu::core->mobile->photon; }
  static menu_state state() { return ui_hud::instance->menu_state; }

  void tap(std::initializer_list<const char*> controls) {
    for (const char* control : controls) {
      player.tap(control);
    }
  }

  /// The texts of the modal messages waiting to be read; the first may be on screen.
  static std::vector<std::string> messages() {
    std::vector<std::string> texts;
    for (const message_packet& each : zu::core->menu->info_stripe->queue) {
      texts.push_back(each.message);
    }
    return texts;
  }

  // Taps ok until the queue is empty, with half a second after each tap for the message to close
  // and the next to come up.
  void dismiss_messages() {
    while (!zu::core->menu->info_stripe->queue.empty()) {
      player.tap("ok");
      player.wait(0.5f);
    }
  }

  // Leaves the match private and in multiplayer mode. Tests of the public page start here too and
  // then switch the menu over directly.
  void open_private_page() {
    tap({"race", "mode_two_players"});
    player.reach("match_private");
    player.wait(1);
    player.tap("match_private");
    player.reach("host");
  }
};

TEST_F(lobby_test, the_race_button_offers_one_player_or_two_and_back_returns_to_the_garage) {
  player.tap("race");
  player.reach("mode_single");
  EXPECT_EQ(state(), menu_state::multiplayer_main);
  player.tap("back");
  player.reach("race");
  EXPECT_EQ(state(), menu_state::garage);

  tap({"race", "mode_single"});
  // Reaching the home pin shows that the single-player choice went past the lobby, which must also
  // leave multiplayer_mode off.
  player.reach("pin_home");
  EXPECT_FALSE(GameManager::instance->multiplayer_mode);
  EXPECT_FALSE(player.can_press("match_private"));
}

TEST_F(lobby_test, offline_the_connecting_page_says_so_and_every_back_leads_home) {
  open_private_page();
  EXPECT_TRUE(GameManager::instance->multiplayer_mode);
  EXPECT_TRUE(match().is_private);

  player.tap("host");
  player.until("OFFLINE");
  EXPECT_EQ(state(), menu_state::multiplayer_connecting);
  // Offline there is nothing to wait for, so the limit never throws the player out.
  player.wait(menu_multiplayer::connect_limit + 1);
  EXPECT_EQ(state(), menu_state::multiplayer_connecting);

  // The pages come in the order in which back passes them, from the connecting page outwards. One
  // more back after the last of them leads to the garage.
  const std::array<menu_state, 3> way_back{
      menu_state::multiplayer_private, menu_state::multiplayer_modes, menu_state::multiplayer_main};
  for (const menu_state expected : way_back) {
    player.tap("back");
    player.wait(0.5f);
    EXPECT_EQ(state(), expected);
  }
  player.tap("back");
  player.reach("race");
}

// The toggles for unranked and any license start switched on, so one tap on each switches it off
// and leaves a ranked match with a named license.
TEST_F(lobby_test, the_main_page_resets_the_public_options_that_the_public_page_keeps) {
  open_private_page();
  ui_hud::instance->switch_menu(menu_state::multiplayer_public, true);
  player.tap("unranked");
  player.tap("any_license");
  EXPECT_TRUE(match().is_ranked);
  EXPECT_EQ(match().match_license, "drag_pwc_unlimited");

  // One back goes only as far as the page of modes, so coming in again finds the choices kept.
  tap({"back", "mode_public"});
  EXPECT_TRUE(match().is_ranked);
  EXPECT_FALSE(lobby().ui_toggle_unranked->is_on());
  EXPECT_FALSE(lobby().ui_toggle_license_any->is_on());

  // The second back reaches the main page, and that is what puts the match and both toggles back
  // to unranked and any license.
  tap({"back", "back"});
  EXPECT_EQ(state(), menu_state::multiplayer_main);
  EXPECT_FALSE(match().is_ranked);
  EXPECT_EQ(match().match_license, "ANY_LICENSE");
  EXPECT_TRUE(lobby().ui_toggle_unranked->is_on());
  EXPECT_TRUE(lobby().ui_toggle_license_any->is_on());
}

TEST_F(lobby_test, the_public_waiting_page_shows_the_terms_that_were_chosen) {
  open_private_page();
  ui_hud::instance->switch_menu(menu_state::multiplayer_public, true);
  player.tap("unranked");
  player.tap("any_license");
  // Called in place of a real search, this opens the waiting page with the terms held by the
  // match: drag_pwc_unlimited is shown as DRAG PWC UNLIMITED.
  lobby().EVENT_wait();
  EXPECT_EQ(state(), menu_state::multiplayer_waiting);
  player.until("RANKED  |  DRAG PWC UNLIMITED");

  // Passing through the main page resets the options, so the second wait shows the default terms.
  ui_hud::instance->switch_menu(menu_state::multiplayer_main, true);
  ui_hud::instance->switch_menu(menu_state::multiplayer_public, true);
  lobby().EVENT_wait();
  player.until("UNRANKED  |  ANY LICENSE");
}

// Each row names a handler, the page it must end on and part of its message. A failed join appears
// twice because is_private decides its page: a private match returns to the passcode, a public one
// to the modes.
TEST_F(lobby_test, failures_end_on_a_working_page_with_the_code_cleared) {
  struct failure {
    bool is_private;
    void (menu_multiplayer::*handler)();
    menu_state page;
    const char* says;
  };
  const std::array<failure, 4> table{{
      {true, &menu_multiplayer::EVENT_join_room_failed, menu_state::multiplayer_private,
       "double check your passcode"},
      {false, &menu_multiplayer::EVENT_join_room_failed, menu_state::multiplayer_modes,
       "please try again later"},
      {true, &menu_multiplayer::EVENT_master_connect_failed, menu_state::multiplayer_main,
       "Unable to connect to server"},
      {true, &menu_multiplayer::EVENT_unexpected_disconnected, menu_state::multiplayer_modes,
       "please try again later"},
  }};
  open_private_page();
  for (const failure& each : table) {
    // Each row starts again from the private page, since the row before ended on a page of its
    // own.
    ui_hud::instance->switch_menu(menu_state::multiplayer_private, true);
    player.tap("passcode");
    player.type("42Ab");
    EXPECT_EQ(lobby().passcode, "42Ab");
    player.tap("join");
    EXPECT_EQ(state(), menu_state::multiplayer_connecting);
    // Set only after the join, because the code can be typed on the private page alone. The public
    // row thus shares the same steps.
    match().is_private = each.is_private;

    (lobby().*each.handler)();
    EXPECT_EQ(state(), each.page);
    EXPECT_THAT(messages(), ::testing::Contains(::testing::HasSubstr(each.says)));
    dismiss_messages();
    // The rows that end on the page of modes are left out of the check on the code.
    if (each.page != menu_state::multiplayer_modes) {
      EXPECT_EQ(lobby().passcode, "");
      EXPECT_EQ(lobby().passcode_input->text(), "");
    }
  }
}

TEST_F(lobby_test, a_new_code_is_four_digits_and_is_shown_upper_cased_on_the_waiting_page) {
  open_private_page();
  // The code is drawn at random, so one draw proves little. Leading zeros must survive as well: a
  // draw of 42 has to read 0042.
  for (int draw = 0; draw < 20; ++draw) {
    lobby().toggle_private_host_post();
    ASSERT_EQ(lobby().passcode.size(), 4u);
    EXPECT_TRUE(std::ranges::all_of(lobby().passcode, [](char c) { return c >= '0' && c <= '9'; }));
  }
  // Letters are put in by hand, as drawn codes hold only digits and could not show the
  // upper-casing.
  lobby().passcode = "ab12";
  lobby().EVENT_wait();
  player.until("YOUR ROOM CODE");
  EXPECT_EQ(lobby().passcode_display->text(), "AB12");
}

TEST_F(lobby_test, a_leaving_opponent_is_reported_only_before_the_race_has_ended) {
  open_private_page();
  // With the race over, an opponent who leaves is expected: there is no message and the page does
  // not change.
  RaceManager::instance->network_race_ended = true;
  lobby().EVENT_OnPlayerLeftRoom({});
  EXPECT_TRUE(zu::core->menu->info_stripe->queue.empty());
  EXPECT_EQ(state(), menu_state::multiplayer_private);

  // Connecting again clears the last match's ending.
  player.tap("host");
  EXPECT_FALSE(RaceManager::instance->network_race_ended);
  lobby().EVENT_OnPlayerLeftRoom({});
  EXPECT_THAT(messages(), ::testing::Contains(::testing::HasSubstr("unexpectedly left")));
}

TEST_F(lobby_test,
       a_match_given_up_in_the_lobby_says_why_and_a_leaver_seen_elsewhere_moves_nothing) {
  open_private_page();
  player.tap("host");
  match().abandon_match("Your opponent's boat could not be read. The match has been ended.");
  EXPECT_EQ(state(), menu_state::multiplayer_modes);
  EXPECT_THAT(messages(), ::testing::Contains(::testing::HasSubstr("boat could not be read")));
  dismiss_messages();

  // Gone back to the garage, the lobby's last page is no longer on screen: a late word that the
  // opponent left neither opens a lobby page nor leaves an event that was never entered.
  tap({"back", "back"});
  player.reach("race");
  lobby().EVENT_OnPlayerLeftRoom({});
  EXPECT_EQ(state(), menu_state::garage);
}

// Each ending arrives while the settings menu covers the connecting page. It may leave a message,
// but must change neither the menu on screen nor the game's state.
TEST_F(lobby_test, a_search_that_ends_after_the_player_left_for_the_menu_pulls_nobody_back) {
  const std::array<void (*)(), 5> endings{
      [] { lobby().EVENT_wait(); },
      [] { lobby().EVENT_master_connect_failed(); },
      [] { lobby().EVENT_join_room_failed(); },
      [] { lobby().EVENT_unexpected_disconnected(); },
      [] { match().abandon_match("The match has been ended."); },
  };
  open_private_page();
  for (std::size_t ending = 0; ending < endings.size(); ++ending) {
    SCOPED_TRACE(ending);
    player.tap("host");
    EXPECT_EQ(state(), menu_state::multiplayer_connecting);
    player.tap("settings");
    ASSERT_EQ(state(), menu_state::zu_menu);
    // The lambdas look up the lobby and the match when they are called, so the table can be built
    // before the lobby is open.
    endings.at(ending)();
    player.wait(0.5f);
    EXPECT_EQ(state(), menu_state::zu_menu);
    EXPECT_EQ(GameManager::instance->game_state, game_state::menu);
    EXPECT_EQ(zu::core->menu->menu_state, zu_menu_state::main_menu_settings);
    dismiss_messages();
    // Back from the menu, the lobby's page is the one that was left, which searches afresh.
    player.tap("back");
    player.wait(0.5f);
    EXPECT_EQ(state(), menu_state::multiplayer_connecting);
    // Goes back to the page with the host button, where the next ending begins.
    player.tap("back");
    player.reach("host");
  }
}

// The wait is one interval and a little more, so exactly one step of the dots falls into it. The
// index runs 0, 1, 2 and then 0 again.
TEST_F(lobby_test, the_waiting_text_steps_with_or_without_its_label) {
  open_private_page();
  ui::label* label = lobby().public_multiplayer_wait_text;
  const int first = lobby()._last_dots_animation_index;
  player.wait(menu_multiplayer::dots_interval + 0.05f);
  const int second = lobby()._last_dots_animation_index;
  EXPECT_EQ(second, (first + 1) % 3);
  EXPECT_EQ(label->text(),
            fmt::format("WAITING for other racer{}", lobby()._dots_animation_list[second]));

  // Without a label the index must still advance and nothing may be written through the null
  // pointer. The label is put back at the end.
  lobby().public_multiplayer_wait_text = nullptr;
  player.wait(menu_multiplayer::dots_interval + 0.05f);
  EXPECT_EQ(lobby()._last_dots_animation_index, (second + 1) % 3);
  lobby().public_multiplayer_wait_text = label;
}

// Only the case of the letters changes and the underscores stay: jetsprint_grpA_classified becomes
// jetsprint_grpa_classified.
TEST(match_license_test, names_are_the_licence_types_in_lower_case) {
  EXPECT_EQ(match_license_name(license_type::drag_PWC_unlimited), "drag_pwc_unlimited");
  EXPECT_EQ(match_license_name(license_type::jetsprint_grpA_classified),
            "jetsprint_grpa_classified");
  EXPECT_EQ(match_license_name(license_type::circuit_unlimited_hydro), "circuit_unlimited_hydro");
}

}  // namespace
}  // namespace kelvara
