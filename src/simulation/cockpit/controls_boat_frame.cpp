// What the cockpit does every frame.
#include <algorithm>
#include <array>

#include "boat_model/boat_profile.h"
#include "boat_model/machine/cabin.h"
#include "engine/anim/animator.h"
#include "engine/core/text.h"
#include "engine/core/world.h"
#include "engine/physics/ship_controller.h"
#include "engine/render/rig/follow_camera.h"
#include "engine/ui/ui.h"
#include "framework/camera/zu_camera.h"
#include "framework/easing.h"
#include "framework/launch_options.h"
#include "framework/zu.h"
#include "simulation/boat/boat.h"
#include "simulation/cockpit/cockpit_control.h"
#include "simulation/cockpit/controls_boat.h"
#include "simulation/engine/engine_controller.h"

namespace kelvara {
namespace {

constexpr float pedal_rate = 10.18f;
constexpr float sway_rate = 10.18f;
constexpr float tilt_rudder_rate = 2.4f;
constexpr float tilt_sway = 0.25f;
/// Lifting off slows the boat.
constexpr float coasting_drag = 0.25f;
// Seconds between rewrites of the speed label, so that its tenths don't flicker with the frame
// rate.
constexpr float speedometer_period = 0.1f;

constexpr color shift_bulb_off = color::hex(0x4A3C14);
constexpr color shift_bulb_lit = color::hex(0xFFE03A);

// Each race camera widens by so many degrees for every 100 mph.
constexpr float resting_view = 60;
constexpr float nose_widening = 50;
constexpr float follow_widening = 10;
constexpr float utility_widening = 8;
constexpr float widening_mph = 100;
/// The follow camera widens no further, in degrees, or a boat at 300 mph and more would shrink to a
/// speck in the middle of a fish-eye picture.
constexpr float follow_widest = 90;
// The nose camera creeps forward with speed as well.
const vec3 nose_offset{0, 1.25f, -4.25f};
constexpr float nose_creep = 4;
constexpr float nose_creep_mph = 700;
constexpr float rumble_degrees = 0.2f;
/// Where the rooster tail stands at its tallest, and the chase camera at its farthest.
constexpr float chase_farthest_mph = 130;

// Looks through the input events for this key going up. Events that are not key strokes give a
// null pointer from get_if and are passed over.
bool key_released(engine::key code) {
  return std::ranges::any_of(engine::input().events(), [code](const engine::input_event& event) {
    const auto* stroke = std::get_if<engine::key_event>(&event);
    return stroke != nullptr && stroke->code == code && !stroke->down;
  });
}

}  // namespace

// Does nothing until a boat is bound, which lets the helpers below use boat_ without testing it.
void controls_boat::on_update() {
  if (boat_ == nullptr) {
    return;
  }
  update_gauges();
  update_helm();

  throttle_current_ = ease(throttle_current_, throttle_target_, pedal_rate);
  pedal->anim->set_float("throttle", throttle_current_);
  // The engine gets the raw target, not the eased value, so it answers the pedal without the
  // animation's delay.
  boat_->engine_controller->set_throttle(throttle_target_);
  // Drag fades as the pedal goes down: at an eased throttle of 0.6 it is 0.25 * 0.4 = 0.1, and at
  // full throttle it is 0.
  boat_->rb->drag = coasting_drag * (1 - throttle_current_);

  update_cameras();
  read_keys();
}

void controls_boat::update_gauges() {
  const boat_profile& profile = *boat_->profile;
  const engine_profile& setup = profile.engine_profile();
  const float rpm = boat_->engine_controller->rpm;

  // Levels are shares of the scale: 7500 rpm gives 0.75, which roll_at turns into (0.5 - 0.75) *
  // 220 = -55 degrees.
  dial_rpm.ease_to(rpm / dial::top_rpm, golden_snap);
  dial_boost.ease_to(profile.dyno_profile.curve_boost.evaluate(rpm) / dial::top_boost, golden_snap);
  const auto shots = static_cast<float>(setup.nos_shot_count);
  const auto tank = static_cast<float>(setup.nos_shot_total);
  // The test on tank keeps a boat without nitrous from dividing by zero; its needle rests at 0.
  dial_nos.ease_to(tank > 0 ? shots / tank : 0, golden);

  const bool time_to_shift = rpm >= setup.tuning_profile().rpm_shift_light;
  bulb_rpm_light->set_color(time_to_shift ? shift_bulb_lit : shift_bulb_off);
  update_transmission_display();

  // Counts down in frame time and is set to a full period again after each write.
  speedometer_timer_ -= zu::deltaTime;
  if (speedometer_timer_ < 0) {
    speedometer->set_text(engine::format_fixed(boat_->get_speed(), 1));
    speedometer_timer_ = speedometer_period;
  }
}

void controls_boat::update_transmission_display() {
  static constexpr std::array names{"R", "N", "1", "2", "3", "4", "5", "6", "7"};
  // The gear enum is the index, so the names must stay in the order of its values, from reverse
  // and neutral up to seventh.
  transmission->set_text(names[static_cast<std::size_t>(boat_->engine_controller->gear)]);
}

void controls_boat::update_helm() {
  const vec2 tilt{zu::core->side_tilt, zu::core->vertical_tilt};
  // A reference into the controller's input, so each assignment below steers the boat directly.
  float& rudder = boat_->controller->input.rudder;
  float lean = 0;
  if (steering_mode == steering_mode::tilt) {
    // Maps a tilt of -1 to 1 onto the wheel's 0 to 1: a tilt of 0.5 gives 0.75. The wheel follows
    // the device at once and only the rudder is eased.
    steering_current_ = (tilt.x + 1) / 2;
    rudder = ease(rudder, tilt.x, tilt_rudder_rate);
    lean = tilt.x / 2;
  } else {
    // Here the wheel is eased and the rudder is worked out from it, so the two agree. A held right
    // button heads for 1 and a rudder of 1; letting go heads for 0.5 and a rudder of 0.
    steering_current_ = ease(steering_current_, steering_target_, golden_fast);
    rudder = steering_current_ * 2 - 1;
    lean = steering_target_ * 2 - 1;
  }
  wheel->anim->set_float("steering", steering_current_);
  // The wheel inside the boat turns with the one on screen, for boats that have a cabin.
  if (boat_->cabin != nullptr) {
    boat_->cabin->steering_wheel_anim->set_float("steering", steering_current_);
  }

  // The lean from steering and a quarter of the device's own tilt add up. In tilt mode a tilt.x of
  // 0.4 gives 0.2 + 0.1 = 0.3, which the animator receives as 0.65 once the easing settles.
  tilt_current_ = ease(tilt_current_, vec2{lean, 0} + tilt * tilt_sway, sway_rate);
  // The animator's scale is 0 to 1, with the rest in the middle.
  anim_center->set_float("tilt_x", (tilt_current_.x + 1) / 2);
  anim_center->set_float("tilt_y", (tilt_current_.y + 1) / 2);
}

// Sets every race camera each frame, whichever is active, so a switch finds the new one already at
// the right width. At 150 mph the nose view is held at 110 degrees, the follow view is 75 and the
// utility view 72.
void controls_boat::update_cameras() {
  zu_camera& camera = *zu::core->camera;
  const float mph = boat_->get_speed();
  const float pace = mph / widening_mph;

  camera.vcam_nose->field_of_view = resting_view + nose_widening * std::min(pace, 1.0f);
  camera.vcam_nose->transposer.follow_offset =
      nose_offset + engine::axis_forward * nose_creep * std::min(mph / nose_creep_mph, 1.0f);
  camera.vcam_follow->field_of_view =
      std::min(resting_view + follow_widening * pace, follow_widest);
  camera.vcam_utility->field_of_view = resting_view + utility_widening * pace;
  // A share from 0 to 1, full from 130 mph upwards.
  camera.chase_pace = std::min(mph / chase_farthest_mph, 1.0f);

  // Shake grows in step with engine speed rather than boat speed: 5000 rpm gives 0.1 degrees, even
  // at a standstill.
  const float rumble = rumble_degrees * boat_->engine_controller->rpm / dial::top_rpm;
  camera.vcam_nose->shake = camera.vcam_follow->shake = camera.vcam_utility->shake = rumble;
}

// The keys that drive are the shortcuts of the touch buttons. These arrows only rock the lever.
void controls_boat::read_keys() {
  const engine::input_state& input = engine::input();
  if (input.key_pressed(engine::key::up)) {
    shift_up_down();
  } else if (key_released(engine::key::up)) {
    shift_up_up();
  }
  if (input.key_pressed(engine::key::down)) {
    shift_down_down();
  } else if (key_released(engine::key::down)) {
    shift_down_up();
  }
  if (engine::the<launch>().options.developer) {
    read_developer_keys();
  }
}

void controls_boat::read_developer_keys() {
  const engine::input_state& input = engine::input();
  engine_controller& motor = *boat_->engine_controller;
  if (input.key_pressed(engine::key::q)) {
    motor.explode();
  }
  if (input.key_pressed(engine::key::c)) {
    EVENT_chop.raise();
  }
  if (input.key_pressed(engine::key::e)) {
    motor.wipeout();
  }
  // Reloading first works out the limits again from the profile and clears throttle and nitrous;
  // starting then turns input back on and selects the opening gear.
  if (input.key_pressed(engine::key::f)) {
    motor.load_metadata();
    motor.start_engine();
  }
}

}  // namespace kelvara
