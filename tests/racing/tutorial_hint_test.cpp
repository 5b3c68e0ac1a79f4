#include "engine/physics/ship_controller.h"
#include "engine/ui/widgets/label.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/messages/overlay.h"
#include "framework/messages/overlay_text.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "playtest/driver/driver.h"
#include "racing/race/race_manager.h"
#include "racing/timing/timekeep_drag.h"
#include "simulation/boat/boat.h"
#include "simulation/cockpit/cockpit_control.h"
#include "simulation/cockpit/controls_boat.h"
#include "support/running_game.h"

namespace kelvara {

struct tutorial_hint : testing::running_game {
  /// From the home page of a new save, past the day's bonus that leaving it brings.
  void start_tutorial() {
    player.tap("tutorial");
    player.tap("ok");
  }
};

TEST_F(tutorial_hint, a_throttle_still_held_from_the_rope_does_not_jump_the_start) {
  start_tutorial();
  playtest::driver{player}.take_the_helm();
  player.key_down(engine::key::space);
  player.until("Pay attention!");
  player.wait(4);
  EXPECT_LT(RaceManager::instance->boat_player->get_speed(), 5);
}

TEST_F(tutorial_hint, the_count_to_green_waits_until_the_launch_hint_is_answered) {
  start_tutorial();
  playtest::driver{player}.take_the_helm();
  player.key_down(engine::key::space);
  player.until("Pay attention!");
  player.key_up(engine::key::space);
  const timekeep_drag& clock = *RaceManager::instance->boat_player->timekeep_drag;
  const float count = clock.countdown_time;
  player.wait(30);
  EXPECT_GT(count, 0);
  EXPECT_EQ(clock.countdown_time, count) << "the tree ran behind the hint";

  player.tap("ok");
  player.wait(count + 8);
  EXPECT_LT(clock.countdown_time, 0) << "the tree never went green";
}

// The pedal is held from the rope, through the hint and its OK, and never pressed anew: it must
// still drive the boat once the count runs, and the run must be judged on when it crossed.
TEST_F(tutorial_hint, a_throttle_held_through_the_hint_drives_the_boat_once_the_count_runs) {
  start_tutorial();
  playtest::driver{player}.take_the_helm();
  player.key_down(engine::key::space);
  player.until("Pay attention!");
  player.tap("ok");
  const RaceManager& race = *RaceManager::instance;
  player.until([&] { return race.race_ended; }, "the end of the run", 90);
  const timekeep_drag& clock = *race.boat_player->timekeep_drag;
  EXPECT_EQ(clock.result_type, result_type::disqualified_red_light) << "the pedal went dead";
  EXPECT_LT(clock.time_block.time_0, 0);
  player.key_up(engine::key::space);
}

// Told to tap and hold the throttle, a newcomer holds it down before answering the message: the
// key went down under the message, and must still drive the boat once the message has gone.
TEST_F(tutorial_hint, a_throttle_pressed_under_the_first_lesson_pulls_the_boat_to_the_rope) {
  start_tutorial();
  player.until("Pull your boat up");
  player.key_down(engine::key::space);
  player.tap("ok");
  player.wait(20);
  EXPECT_TRUE(RaceManager::instance->boat_player->timekeep_drag->ready_phase);
  player.key_up(engine::key::space);
  player.wait(1);
  EXPECT_EQ(RaceManager::instance->boat_player->controller->input.throttle, 0)
      << "the pedal stayed down after the key came up";
}

// The red light's toast and its retry message come together, over the cockpit: the toast must not
// lie over the message, nor the message over the pedal that the lessons are about. Boxes are in
// pixels with y up.
TEST_F(tutorial_hint, the_retry_after_a_red_light_leaves_its_toast_and_the_pedal_in_view) {
  start_tutorial();
  player.until("Pull your boat up");
  info_stripe& stripe = *zu::core->menu->info_stripe;
  ui::element& pedal = *ui_hud::instance->controls_boat->pedal->place;
  player.wait(0.5f);
  EXPECT_GT(stripe.band->screen_bounds().min.y, pedal.screen_bounds().max.y)
      << "the lesson covers the pedal";

  player.tap("ok");
  player.wait(0.5f);
  player.key_down(engine::key::space);
  player.until("Pay attention!");
  player.tap("ok");
  player.until("crossed the laser too early");
  player.until("[DISQUALIFIED]: -");
  const ui::box band = stripe.band->screen_bounds();
  const overlay& toasts = *zu::core->menu->overlay;
  ASSERT_FALSE(toasts.messages.empty());
  for (const overlay_text* toast : toasts.messages) {
    EXPECT_GT(toast->value->screen_bounds().min.y, band.max.y) << toast->value->text();
  }
  EXPECT_GT(band.min.y, pedal.screen_bounds().max.y);
  player.key_up(engine::key::space);
}

// A newcomer who launches as the driver does, about half a second after the green on the boat
// that the tutorial lends, beats the tutorial's rival.
TEST_F(tutorial_hint, a_launch_after_the_green_wins_the_tutorial) {
  start_tutorial();
  const time_block run = playtest::driver{player}.race();
  const time_block& rival = RaceManager::instance->boat_rival->timekeep_drag->time_block;
  EXPECT_FALSE(run.disqualified);
  EXPECT_GT(run.time_0, 0);
  EXPECT_LT(run.time_0, 1) << "a late launch says nothing of the rival";
  player.until([&] { return player.can_press("results_show"); }, "the result", 30);
  EXPECT_TRUE(player.sees("YOU WON!"))
      << "reaction " << run.time_0 << " s, time " << run.time_1320 << " s against " << rival.time_0
      << " s and " << rival.time_1320 << " s";
}

}  // namespace kelvara
