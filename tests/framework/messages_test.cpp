/*
 * Drives the game's message stripe and overlay inside a running game, pressing controls by name
 * and letting time pass, then checks what is on screen and which callbacks have run. The stripe
 * shows one dialog at a time and keeps the rest waiting, so a test sends, presses and then waits
 * for the closing. The overlay stacks lines that type themselves out, and draws curtains over the
 * screen. Callbacks append words to one shared list, so a single comparison checks both which of
 * them ran and in what order.
 */
#include <gmock/gmock.h>

#include "engine/anim/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets/input_field.h"
#include "engine/ui/widgets/label.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/messages/overlay_text.h"
#include "framework/zu.h"
#include "racing/events/race_career.h"
#include "racing/race/race_manager.h"
#include "saves/data_manager.h"
#include "saves/zu_save.h"
#include "scenes/theme/theme.h"
#include "support/running_game.h"

namespace kelvara {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct messages : testing::running_game {
  static zu_menu& menu() { return *zu::core->menu; }
  static info_stripe& stripe() { return *menu().info_stripe; }
  static overlay& layer() { return *menu().overlay; }

  // The callback holds `this`, so it must not outlive the fixture; the word is copied into it, so
  // a temporary will do.
  std::function<void()> note(std::string what) {
    return [this, what] { heard.push_back(what); };
  }

  void wait_for_stripe_to_close() {
    // A press only starts the closing, so a test that sends again or reads the final list has to
    // wait here until the stripe's object is switched off.
    player.until([] { return !stripe().object().active_self(); }, "the message to close", 1);
  }

  std::vector<std::string> heard;
};

TEST_F(messages, they_show_in_turn_and_call_back_at_the_press_or_after_closing) {
  stripe().send_message("Ahoy", note("at the press"));
  // Sent with a trailing true, this one still has its callback pending right after its press,
  // whereas the first, sent without it, has called back by then.
  stripe().send_message("gold_250", "Treasure", note("after closing"), true);
  stripe().send_yes_no("gold_500", "Sail on?", note("yes"), note("no"));
  EXPECT_FALSE(player.can_press("play"));

  player.until("Ahoy");
  EXPECT_FALSE(player.sees("Treasure"));
  player.tap("ok");
  EXPECT_THAT(heard, ElementsAre("at the press"));

  player.until("Treasure");
  player.key(engine::key::enter);
  EXPECT_EQ(heard.size(), 1U);

  player.until("Sail on?");
  player.key(engine::key::enter);
  EXPECT_THAT(heard, ElementsAre("at the press", "after closing", "yes"));
  EXPECT_TRUE(player.can_press("play"));
  // The keys and the tap were for the dialogs alone: the menu behind them must still be on its
  // home page.
  EXPECT_EQ(menu().menu_state, zu_menu_state::main_menu_home);
}

TEST_F(messages, presses_while_one_closes_are_not_further_answers) {
  stripe().send_chest("A chest", note("paid"));
  // Keeping the position lets the second tap land on the same spot while the stripe is already
  // closing.
  const vec2 ok = player.reach("ok");
  player.tap(ok);
  player.tap(ok);
  wait_for_stripe_to_close();

  stripe().send_yes_no("gold_500", "Sell?", note("yes"), note("no"));
  const vec2 yes = player.reach("YES");
  player.tap("NO");
  // YES is struck at its remembered place after NO has been chosen; a second answer would put
  // "yes" in the list.
  player.tap(yes);
  wait_for_stripe_to_close();
  EXPECT_THAT(heard, ElementsAre("paid", "no"));
}

TEST_F(messages, one_sent_behind_the_odds_or_the_rating_is_shown_afterwards) {
  using panel = std::pair<void (info_stripe::*)(), const char*>;
  for (const auto& [open, way_out] : {panel{&info_stripe::open_chest_info, "ok"},
                                      panel{&info_stripe::open_rating_dialog, "LATER"}}) {
    heard.clear();
    (stripe().*open)();
    // Sent while the other dialog is open, so it has to wait its turn. The tap that leaves that
    // dialog must not count as reading this message, hence the empty list when it first appears.
    stripe().send_message("Ahoy", note("read"));
    player.tap(way_out);
    player.until("Ahoy", 1);
    EXPECT_THAT(heard, IsEmpty());
    player.tap("ok");
    wait_for_stripe_to_close();
    EXPECT_THAT(heard, ElementsAre("read"));
  }
}

TEST_F(messages, the_dial_in_wheels_wrap_without_carrying_and_count_only_when_confirmed) {
  const auto boat = DataManager::instance->starting_boat->clone();
  // Bound by reference, so it follows whatever the dialog stores in this boat. The boat is a
  // clone, which leaves the shared starting boat's own figure alone.
  float& dial_in = boat->engine_profile().tuning_profile().dial_in_time;
  dial_in = 9.25f;
  // From 09.250, tens up gives 19.250, ones up wraps 9 to 0 for 10.250, and thousandth down wraps
  // 0 to 9 for 10.259. CANCEL goes first and must store nothing, so the second round starts from
  // 09.250 again.
  for (const auto& [answer, stored] : {std::pair{"CANCEL", 9.25f}, std::pair{"CONFIRM", 10.259f}}) {
    stripe().send_dial_in(boat, note("set"));
    for (const char* arrow : {"tens_up", "ones_up", "thousandth_down", answer}) {
      player.tap(arrow);
    }
    wait_for_stripe_to_close();
    EXPECT_FLOAT_EQ(dial_in, stored);
  }
  EXPECT_THAT(heard, ElementsAre("set"));
}

TEST_F(messages, a_dial_in_is_held_to_what_the_race_length_can_be_run_in) {
  const auto boat = DataManager::instance->starting_boat->clone();
  const float& dial_in = boat->engine_profile().tuning_profile().dial_in_time;
  const float limit = RaceManager::instance->maximum_race_time;
  // The limit shrinks with the distance, 1000 feet against a quarter mile's 1320, and is cut down
  // to whole thousandths, the finest wheel: a limit of 20 would become 15.151.
  const float short_limit = std::floor(limit * 1000 / 1320 * 1000) / 1000;
  // Every wheel turned down from 00.000 reads 99.999; the tens turned up again read 09.999.
  const struct {
    race_length length;
    bool tens_back_up;
    // What the boat must hold after confirming: 99.999 is cut to the limit for the length, while
    // 9.999 is kept as dialled at both lengths.
    float stored;
  } cases[]{
      {race_length::drag_quarter, false, limit},
      {race_length::drag_1000, false, short_limit},
      {race_length::drag_quarter, true, 9.999f},
      {race_length::drag_1000, true, 9.999f},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(::testing::Message()
                 << static_cast<int>(each.length) << (each.tens_back_up ? " 09.999" : " 99.999"));
    race_career::current->race_length = each.length;
    // The round before left its figure in this boat, so the wheels are put back to 00.000 first.
    boat->engine_profile().tuning_profile().dial_in_time = 0;
    stripe().send_dial_in(boat, note("set"));
    for (const char* arrow :
         {"tens_down", "ones_down", "tenth_down", "hundredth_down", "thousandth_down"}) {
      player.tap(arrow);
    }
    if (each.tens_back_up) {
      player.tap("tens_up");
    }
    player.tap("CONFIRM");
    wait_for_stripe_to_close();
    // The tolerance is a tenth of the last wheel's step, too small to hide a wrong digit.
    EXPECT_NEAR(dial_in, each.stored, 1e-4f);
  }
}

TEST_F(messages, a_name_is_confirmed_once_by_enter_and_can_be_given_up_with_escape) {
  // The callback is handed no text and reads the field itself, so the list shows what the field
  // held at the moment of confirming.
  const auto read_name = [this] { heard.push_back(stripe().rename_field->text()); };
  stripe().send_rename("", read_name);
  player.reach("CONFIRM");
  player.type("Wake");
  player.key(engine::key::enter);
  wait_for_stripe_to_close();

  stripe().send_rename("Spray", read_name);
  player.reach("CONFIRM");
  player.key(engine::key::escape);  // Out of the field,
  player.key(engine::key::escape);  // and out of the dialog.
  wait_for_stripe_to_close();
  EXPECT_THAT(heard, ElementsAre("Wake"));
  // Giving up with Escape must also end the request for text, not just hide the dialog.
  EXPECT_FALSE(engine::input().wants_text);
}

TEST_F(messages, any_rating_pays_five_gems_and_is_asked_for_only_once) {
  // The gems are kept in the save's gold. The count is taken first, so that the check is on the
  // gain, whatever the save began with.
  const int gems = zu::core->save->gold;
  menu().open(zu_menu_state::purchase_earn);
  for (const char* control : {"rate", "star_1", "SEND", "ok"}) {
    player.tap(control);
  }
  // After a restart, both the payment and the fact that a rating was given have to come from what
  // was saved.
  restart();
  menu().open(zu_menu_state::purchase_earn);
  player.wait(1);
  EXPECT_EQ(zu::core->save->gold, gems + 5);
  EXPECT_FALSE(player.can_press("RATE THE GAME"));
}

TEST_F(messages, toasts_type_themselves_out_stack_downward_and_go_after_three_real_seconds) {
  // With game time stopped, only real time can move the toasts along.
  world->clock.time_scale = 0;
  layer().message("Café open");
  const overlay_text& first = *layer().messages.front();
  // Four frames type four characters. The é counts as one, though it takes two bytes in UTF-8, and
  // the underscore marks where the typing has got to.
  player.wait(4 * playtest::player::frame_seconds);
  EXPECT_EQ(first.value->text(), "Café_");
  player.wait(1);
  EXPECT_EQ(first.value->text(), "Café open");

  layer().message("Second");
  ui::label& second = *layer().messages.back()->value;
  // The first toast is now 2.8 seconds and four frames old and still up. The 0.3 seconds below
  // take it past three, when the second is only 2.1 seconds old and moves up into its place.
  player.wait(1.8f);
  const float top_line = first.value->screen_bounds().center().y;
  EXPECT_LT(second.screen_bounds().center().y, top_line);

  player.wait(0.3f);
  EXPECT_FALSE(player.sees("Café"));
  EXPECT_FLOAT_EQ(second.screen_bounds().center().y, top_line);

  // The first line's object comes back from the pool, and still goes to the foot of the stack.
  layer().message("Third");
  player.step();
  EXPECT_LT(layer().messages.back()->value->screen_bounds().center().y, top_line);
  player.wait(3.1f);
  EXPECT_THAT(layer().messages, IsEmpty());
}

TEST_F(messages, a_toast_that_repeats_the_one_above_it_takes_its_place) {
  // The first two share the body "Active" under different tags, and the next two share a tag with
  // different bodies. Either is enough for a repeat, so each pair leaves just its later line.
  layer().message("[First Person Camera]: Active");
  layer().message("[Dynamic Camera]: Active");
  layer().message("[PURCHASE COMPLETE]: A added.", overlay_message_type::reward);
  layer().message("[PURCHASE COMPLETE]: B added.", overlay_message_type::reward);
  player.wait(1);
  ASSERT_EQ(layer().messages.size(), 2U);
  EXPECT_EQ(layer().messages.front()->text, "[Dynamic Camera]: Active");
  EXPECT_EQ(layer().messages.back()->text, "[PURCHASE COMPLETE]: B added.");

  // Another kind, or another tag and body, is a line of its own.
  layer().message("[PURCHASE COMPLETE]: C added.", overlay_message_type::error);
  layer().message("[MAINTENANCE]: Fuel low", overlay_message_type::error);
  EXPECT_EQ(layer().messages.size(), 4U);
}

TEST_F(messages, a_toast_too_long_to_type_in_three_seconds_stays_until_it_has_been_read) {
  // One character a frame: this line takes longer than a toast's three seconds to type.
  const std::string line(static_cast<std::size_t>(4 / playtest::player::frame_seconds), 'x');
  layer().message(line);
  player.wait(3.5f);
  // The line is still being typed here, past the usual three seconds. The check is fatal because
  // the lambda below reads the front of the list, which must not be empty.
  ASSERT_EQ(layer().messages.size(), 1U);
  const auto typed_out = [&line] { return layer().messages.front()->value->text() == line; };
  player.until(typed_out, "the line to be typed out", 3);
  // These two waits pin the time for reading: the line is still there half a second after its last
  // character and gone after one and a half.
  player.wait(0.5f);
  EXPECT_EQ(layer().messages.size(), 1U);
  player.wait(1);
  EXPECT_THAT(layer().messages, IsEmpty());
}

TEST_F(messages, toasts_move_into_the_gap_beside_a_sheet_wider_than_the_standard_one) {
  auto& canvas = ui::add<ui::canvas>(world->root(), "canvas");
  auto& wide = theme::sheet(canvas, "WIDE", {.side = theme::side::left, .width = 600});
  layer().message("A long enough line to need most of the room that there is");
  player.wait(1);
  const ui::box toast = layer().messages.back()->value->screen_bounds();
  const ui::box sheet = wide.screen_bounds();
  // Extent times scale gives the window's width in the same units as the screen bounds it is
  // compared with.
  const float window = ui::canvas::extent().x * ui::canvas::scale();
  EXPECT_GT(toast.min.x, sheet.max.x);
  EXPECT_LT(toast.max.x, window);

  // With the sheet gone the stack is back in the middle.
  wide.object().set_active(false);
  player.wait(0.2f);
  EXPECT_NEAR(layer().messages.back()->value->screen_bounds().center().x, window / 2, 1);
}

TEST_F(messages, a_curtain_swallows_input_and_calls_back_while_it_is_shut) {
  const vec2 settings = player.reach("settings");
  layer().transition_fade(note("shut"));
  player.tap(settings);
  player.key(engine::key::escape);
  // The waits bracket the callback: not yet run after 0.2 seconds, run by 0.4, and the menu free
  // again by 0.7.
  player.wait(0.2f);
  EXPECT_THAT(heard, IsEmpty());
  player.wait(0.2f);
  EXPECT_THAT(heard, ElementsAre("shut"));
  player.wait(0.3f);
  EXPECT_TRUE(player.can_press("play"));
}

TEST_F(messages, an_earlier_curtain_does_not_uncover_a_later_one) {
  layer().transition_fade(note("fade"));
  player.wait(0.1f);
  layer().transition_clamp(note("clamp"));
  // One second in, the fade on its own would long have opened again, yet the clamp begun at 0.1
  // must still hold the menu. By 1.7 seconds both callbacks have run, so the fade's is not lost to
  // the later curtain.
  player.wait(0.9f);
  EXPECT_EQ(layer().curtain->current(), "clamp_close");
  EXPECT_FALSE(player.can_press("play"));
  player.wait(0.7f);
  EXPECT_THAT(heard, ElementsAre("fade", "clamp"));
  EXPECT_TRUE(player.can_press("play"));
}

}  // namespace
}  // namespace kelvara
