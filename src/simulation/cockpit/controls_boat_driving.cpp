// The pedal, the steering, the shifter, the horn and the parachute.
#include "engine/anim/animator.h"
#include "engine/physics/ship_controller.h"
#include "framework/sound/zu_audio.h"
#include "framework/zu.h"
#include "saves/zu_save.h"
#include "simulation/boat/boat.h"
#include "simulation/cockpit/cockpit_control.h"
#include "simulation/cockpit/controls_boat.h"
#include "simulation/engine/engine_controller.h"

namespace kelvara {
namespace {

// Pitch of the shared click sample when a control comes back up; going down it plays at 1.
constexpr float release_pitch = 0.75f;
constexpr float blow_off_volume = 0.15f;

constexpr float full_left = 0;
constexpr float centred = 0.5f;
constexpr float full_right = 1;

// The pedal and both steering buttons answer through this one helper, so the lit state follows the
// finger: true on the press, false on the release.
void click(cockpit_control& control, bool pressed) {
  zu::core->audio->Play("fx_throttle", pressed ? 1 : release_pitch);
  control.spark();
  control.set_lit(pressed);
}

}  // namespace

void controls_boat::throttle_down() {
  // The full target reaches the ship controller at once, while on_update eases throttle_current_
  // towards it for the pedal and the drag. boat_ must already be set when a press arrives.
  boat_->controller->input.throttle = throttle_target_ = 1;
  click(*pedal, true);
}

void controls_boat::throttle_up() {
  boat_->controller->input.throttle = throttle_target_ = 0;
  click(*pedal, false);
  // The blow-off plays on top of the click at each release, however short the press was.
  if (turbo_equipped_) {
    zu::core->audio->Play("fx_turbo_release", 1, blow_off_volume);
  }
}

void controls_boat::steering_left_down() {
  steer(*button_left, full_left, true);
}

void controls_boat::steering_left_up() {
  steer(*button_left, centred, false);
}

void controls_boat::steering_right_down() {
  steer(*button_right, full_right, true);
}

void controls_boat::steering_right_up() {
  steer(*button_right, centred, false);
}

// Both buttons write the one steering_target_, so the latest press or release decides it. Only the
// target jumps here: update_helm eases the rudder towards it, and in tilt mode takes the rudder
// from the device instead.
void controls_boat::steer(cockpit_control& button, float target, bool pressed) {
  steering_target_ = target;
  click(button, pressed);
  button.anim->play(pressed ? "push" : "pop");
}

void controls_boat::shift_up() {
  change_gear(true);
}

void controls_boat::shift_down() {
  change_gear(false);
}

// With dogbox_mode_normal set, the upper half shifts down and the lower half shifts up; with it
// clear the two swap. Comparing the two flags covers all four cases in one test.
void controls_boat::change_gear(bool upper_half) {
  // A real dogbox is pulled back for the next gear.
  if (upper_half == zu::core->save->dogbox_mode_normal) {
    boat_->engine_controller->toggle_down();
  } else {
    boat_->engine_controller->toggle_up();
  }
  shifter->spark();
}

// Moves and lights the lever without touching the gear, which changes in change_gear. shift_up_up
// has to follow, or the lever stays lit.
void controls_boat::shift_up_down() {
  shifter->anim->play("shift_up");
  shifter->set_lit(true);
  jerk(jolt::up);
}

void controls_boat::shift_up_up() {
  shifter->anim->play("up_center");
  shifter->set_lit(false);
}

void controls_boat::shift_down_down() {
  shifter->anim->play("shift_down");
  shifter->set_lit(true);
  jerk(jolt::down);
}

void controls_boat::shift_down_up() {
  shifter->anim->play("down_center");
  shifter->set_lit(false);
}

void controls_boat::horn_down() {
  horn->anim->play("push");
  horn->spark();
  horn->set_lit(true);
  jerk(jolt::down);
  boat_->engine_controller->toggle_horn();
  EVENT_horn.raise();
}

void controls_boat::horn_up() {
  horn->anim->play("pop");
  horn->set_lit(false);
}

void controls_boat::toggle_chute() {
  parachute->anim->play("pull");
  jerk(jolt::down);
}

void controls_boat::jerk(jolt way) {
  anim_center->restart(way == jolt::up ? "jerk_up" : "jerk_down");
}

}  // namespace kelvara
