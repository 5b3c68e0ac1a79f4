/*
 * Drives the cockpit through simulated touches, keys and waits, then reads the outcome from the
 * engine, race, save or camera. Two tests check plain functions for clock text and sky
 * description; the rest share a fixture that runs the game. Each of those calls board first,
 * because it creates the boat, hands it to the controls through the race and loads the controls.
 */
#include "boat_model/boat_profile.h"
#include "engine/physics/ship_controller.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "framework/camera/zu_camera.h"
#include "framework/launch_options.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "saves/data_manager.h"
#include "saves/zu_save.h"
#include "scenes/boats/boats.h"
#include "simulation/boat/boat.h"
#include "simulation/cockpit/cockpit_control.h"
#include "simulation/cockpit/controls_boat.h"
#include "simulation/cockpit/table_weather.h"
#include "simulation/engine/engine_controller.h"
#include "simulation/weather/tod_weather_settings.h"
#include "support/running_game.h"

namespace kelvara {
namespace {

using engine::key;

// Hours come in as a fraction and minutes are cut, not rounded: 9.999 is 9 h 59.94 min and must
// stay 9:59. Hour 0 is written as 12 AM.
TEST(weather_table, reads_the_clock) {
  EXPECT_EQ(clock_text(12.5f), "12:30 PM");
  EXPECT_EQ(clock_text(0.25f), "12:15 AM");
  EXPECT_EQ(clock_text(13.75f), "1:45 PM");
  EXPECT_EQ(clock_text(9.999f), "9:59 AM");
}

// One sky object gathers cloud, then fog, then rain without a reset, so each check proves that the
// newcomer outranks what is already set. Hour 18 itself still counts as day.
TEST(weather_table, names_the_worst_of_the_weather) {
  tod_weather_settings sky;
  EXPECT_EQ(describe_sky(sky, 6).icon, "icon_sun");
  EXPECT_EQ(describe_sky(sky, 18).icon, "icon_sun");
  EXPECT_EQ(describe_sky(sky, 18.01f).icon, "icon_moon");
  sky.cloud_type = engine::cloud_type::few;
  EXPECT_EQ(describe_sky(sky, 12).word, "OVERCAST");
  sky.atomsphere_type = engine::atmosphere_type::fog;
  EXPECT_EQ(describe_sky(sky, 12).word, "FOGGY");
  sky.rain_type = engine::rain_type::light;
  EXPECT_EQ(describe_sky(sky, 12).word, "RAINY");
}

/// The cockpit of a boat that floats alone, with its engine running.
class cockpit : public testing::running_game {
 protected:
  static constexpr int stock = 0;
  static constexpr int fully_built = 3;

  void board(int build) {
    const boat_grouping& model = DataManager::instance->dealership_list.front();
    craft = &make_boat(world->root().add_child("test_boat"));
    world->settle();
    ASSERT_TRUE(craft->load_profile(model.profiles[build]->clone()));
    craft->unlock_position();
    motor().start_engine();
    motor().enable_input();

    // The lambda copies race at each call, so a test can change its flags after boarding and the
    // controls see them when they next ask.
    race.boat_player = craft;
    controls().current_race = [this] { return race; };
    controls().EVENT_quit = {};
    controls().EVENT_quit.listen([this] { ++quits; });
    ui_hud::instance->switch_menu(menu_state::boat, false);
    controls().load_boat_controls();
    player.wait(0.5f);
  }

  static controls_boat& controls() { return *ui_hud::instance->controls_boat; }
  engine_controller& motor() const { return *craft->engine_controller; }
  int& shots() const { return craft->profile->engine_profile().nos_shot_count; }

  // Null until board has run; motor and shots dereference it.
  boat* craft = nullptr;
  cockpit_race race;
  int quits = 0;
};

TEST_F(cockpit, a_finger_on_the_pedal_drives_while_keys_shift_and_steer) {
  board(fully_built);
  zu::core->save->dogbox_mode_normal = false;
  motor().set_gear(transmission_gear::D_1);
  player.hold("throttle");
  player.wait(1);
  EXPECT_GT(craft->get_speed(), 10);

  // With the flag off, W shifts up from D_1 to D_2 and the up arrow leaves the gear alone. With it
  // on, shift_up takes D_2 back to D_1, so the flag reverses the direction.
  player.key(key::up);
  EXPECT_EQ(motor().gear, transmission_gear::D_1);
  player.key(key::w);
  EXPECT_EQ(motor().gear, transmission_gear::D_2);
  zu::core->save->dogbox_mode_normal = true;
  player.tap("shift_up");
  EXPECT_EQ(motor().gear, transmission_gear::D_1);

  player.key_down(key::left);
  player.wait(0.3f);
  EXPECT_LT(craft->controller->input.rudder, -0.5f);
  player.release("throttle");
  player.step();
  EXPECT_EQ(motor().throttle, 0);
}

TEST_F(cockpit, a_stock_boat_has_no_nitrous_controls) {
  board(stock);
  EXPECT_FALSE(player.can_press("nos_knob"));
  EXPECT_FALSE(player.can_press("nos_switch"));
  player.key(key::n);
  EXPECT_FALSE(controls().nos_primed);
}

TEST_F(cockpit, nitrous_needs_the_knob_and_a_primed_shot_outlasts_a_quick_repair) {
  board(fully_built);
  shots() = 2;
  player.tap("nos_switch");
  player.tap("nos_switch");
  player.until("Unscrew knob before using", 3);

  // Firing takes three presses: prime, lift the guard, fire. The shot is paid for when primed, so
  // the count falls from 2 to 1 before the repair and is still 1 once the nitrous flows.
  player.key(key::n);
  controls().resume_boat_controls();
  EXPECT_EQ(shots(), 1);
  EXPECT_FALSE(player.can_press("nos_knob"));

  player.key(key::n);
  EXPECT_FALSE(motor().nos_activated) << "the first press only lifts the guard";
  player.key(key::n);
  EXPECT_TRUE(motor().nos_activated);
  EXPECT_EQ(shots(), 1);
  EXPECT_FALSE(player.can_press("nos_switch"));
}

TEST_F(cockpit, an_empty_bottle_fires_nothing) {
  board(fully_built);
  shots() = 0;
  // Three presses would fire a filled bottle, so the last one shows that the empty count really
  // blocks it.
  for (int press = 0; press < 3; ++press) {
    player.key(key::n);
  }
  player.until("Tank is empty", 3);
  EXPECT_FALSE(motor().nos_activated);
}

TEST_F(cockpit, only_a_developer_can_blow_the_engine_up_by_key) {
  board(stock);
  player.key(key::q);
  player.key(key::e);
  EXPECT_TRUE(motor().engine_on);
  engine::the<launch>().options.developer = true;
  player.key(key::e);
  EXPECT_FALSE(motor().engine_on);
}

// The race charges the fine as it leaves the match; the cockpit only asks to leave.
TEST_F(cockpit, leaving_a_match_is_asked_for_until_the_finish) {
  board(stock);
  // The match is still running at the first call, so that one must not reach EVENT_quit. Two calls
  // therefore give one quit.
  race.networked = true;
  controls().EVENT_quit_confirm();
  race.race_ended = true;
  controls().EVENT_quit_confirm();
  EXPECT_EQ(quits, 1);
}

TEST_F(cockpit, tilt_steering_is_offered_only_with_a_sensor) {
  board(stock);
  player.tap("steering_mode");
  EXPECT_EQ(zu::core->save->steering_mode, steering_mode::touch);
  EXPECT_TRUE(player.can_press("touch_left"));
  player.tap("steering_mode");
  // Without a reading the first tap passed over tilt and landed on touch. Now that there is one,
  // the next tap may stop at tilt.
  world->input.acceleration = vec3{0, -1, 0};
  player.tap("steering_mode");
  EXPECT_EQ(zu::core->save->steering_mode, steering_mode::tilt);
  EXPECT_FALSE(player.can_press("steer_left"));
}

TEST_F(cockpit, the_camera_key_visits_six_views_and_leaves_a_wipeout_alone) {
  board(stock);
  // A reference into the current profile, so every key press shows through it and the test can
  // force a view that the cycle does not contain.
  camera_type& view = zu::core->camera->current_profile->type;
  view = camera_type::follow;
  using enum camera_type;
  for (const camera_type next : {utility, dynamic, nose, rival, orbit, follow}) {
    player.key(key::v);
    EXPECT_EQ(view, next);
  }
  view = wipeout;
  player.key(key::v);
  EXPECT_EQ(view, wipeout);
}

TEST_F(cockpit, a_model_stays_under_its_touch_area_when_the_window_changes) {
  board(stock);
  world->device.screen_size = {2340, 1080};
  player.wait(0.1f);
  const cockpit_control& pedal = *controls().pedal;
  // The model is projected through its own camera, and the touch element found at that pixel must
  // be the pedal's button.
  const vec2 drawn_at = pedal.cam_ui->world_to_screen(pedal.model->position());
  EXPECT_EQ(ui::element_at(drawn_at), pedal.button);
}

}  // namespace
}  // namespace kelvara
