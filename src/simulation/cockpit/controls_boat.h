#pragma once

#include <functional>
#include <string_view>

#include "framework/prelude.h"
#include "simulation/cockpit/cockpit_race.h"
#include "simulation/cockpit/instruments.h"
#include "simulation/cockpit/steering_mode.h"

namespace kelvara {

namespace engine {
class animator;
}
class cockpit_control;
class table_weather;

/// The player's cockpit. It turns touches, keys and tilt into throttle, rudder, gears, horn and
/// nitrous, and moves the gauges and the race cameras with the boat.
class controls_boat : public component {
 public:
  /// Readies everything for a new run of the player's boat.
  void load_boat_controls();
  /// The same on the way back from a quick repair, but a primed nitrous shot stays primed.
  void resume_boat_controls();
  /// Shows the dyno's throttle alone; the dyno screen binds and moves it.
  void load_dyno_controls();
  void turn_off();
  void on_update() override;

  // The race's side.
  std::function<cockpit_race()> current_race = [] { return cockpit_race{}; };
  event<> EVENT_reset_lights;
  event<> EVENT_horn;
  event<> EVENT_chop;
  /// The player has picked a camera of their own, which the race's set shots must make way for.
  event<> EVENT_camera_chosen;
  /// The player has given up, and has paid for it if that was due.
  event<> EVENT_quit;

  // Driving.
  void throttle_down();
  void throttle_up();
  void steering_left_down();
  void steering_left_up();
  void steering_right_down();
  void steering_right_up();
  /// The shifter's upper and lower halves: a tap changes gear, a press only moves the lever.
  void shift_up();
  void shift_down();
  void shift_up_down();
  void shift_up_up();
  void shift_down_down();
  void shift_down_up();
  void horn_down();
  void horn_up();
  void toggle_chute();

  // Nitrous: open the bottle, lift the guard, fire.
  void toggle_knob();
  void toggle_nos();

  // The buttons along the top.
  void toggle_pause();
  void EVENT_quit_confirm();
  void toggle_recalibrate();
  void toggle_camera();
  void toggle_dial_in();

  kelvara::steering_mode steering_mode = steering_mode::touch_3D;
  bool nos_primed = false;
  bool nos_flipped = false;

  // The rigs are not children of this object, which is hidden on the dyno.
  scene_object* rig_hud = nullptr;  ///< Holds the others.
  scene_object* rig_center = nullptr;
  scene_object* rig_top = nullptr;
  scene_object* rig_right = nullptr;
  scene_object* rig_dyno = nullptr;

  ui::label* timer = nullptr;  ///< The race writes it.
  start_lamps ui_west;
  start_lamps ui_east;
  racer_card racer_west;
  racer_card racer_east;
  scene_object* weather = nullptr;
  kelvara::table_weather* table_weather = nullptr;
  ui::button* button_repair = nullptr;
  time_readout index_display;
  time_readout dial_in_display;

  engine::animator* anim_center = nullptr;  ///< Sways and jolts the dials.
  dial dial_rpm;
  dial dial_boost;
  dial dial_nos;
  ui::label* speedometer = nullptr;
  ui::label* transmission = nullptr;
  scene_object* transmission_go = nullptr;
  ui::image* bulb_rpm_light = nullptr;
  scene_object* rpm_light = nullptr;
  scene_object* rpm_light_ui = nullptr;
  ui::image* rpm_light_ui_red = nullptr;

  cockpit_control* pedal = nullptr;
  cockpit_control* wheel = nullptr;
  cockpit_control* button_left = nullptr;
  cockpit_control* button_right = nullptr;
  scene_object* steering_touch = nullptr;
  cockpit_control* shifter = nullptr;
  cockpit_control* horn = nullptr;
  cockpit_control* parachute = nullptr;
  cockpit_control* nos_knob = nullptr;
  cockpit_control* nos_switch = nullptr;
  /// Its animator has "throttle" (0 to 1), and the states "clutch" and "unclutch".
  cockpit_control* dyno_throttle = nullptr;
  /// Its animator has the states "idle" and "spin".
  cockpit_control* dyno_nos = nullptr;

 private:
  void load_race_cards(const cockpit_race& race);
  void load_gauges();
  void load_nos();
  void show_knob_open(bool primed);
  void update_steering(kelvara::steering_mode mode);
  void update_transmission_display();

  void update_gauges();
  void update_helm();
  void update_cameras();
  void read_keys();
  void read_developer_keys();

  void steer(cockpit_control& button, float target, bool pressed);
  void change_gear(bool upper_half);
  enum class jolt { up, down };
  void jerk(jolt way);

  boat* boat_ = nullptr;
  bool turbo_equipped_ = false;
  bool nos_fired_ = false;
  float throttle_current_ = 0;
  float throttle_target_ = 0;
  float steering_current_ = 0.5f;  // 0 is full left, 1 full right
  float steering_target_ = 0.5f;
  vec2 tilt_current_{};
  float speedometer_timer_ = 0;
};

}  // namespace kelvara
