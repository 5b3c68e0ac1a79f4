/*
 * Drives one round from the fly-over to the time slip by reading the simulation's state and
 * answering with key presses. `race` runs the steps in their order, and each relies on the one
 * before: staging leaves the boat in gear at the rope, and the launch leaves it past the beam. The
 * steps that steer or hold the throttle share `drive_until`, which calls them once a frame, and
 * `hold`, which remembers what is down.
 */
#include "playtest/driver/driver.h"

#include "engine/core/clock.h"
#include "framework/game_manager.h"
#include "framework/zu.h"
#include "racing/race/race_manager.h"
#include "racing/strip/strip_layout.h"
#include "racing/timing/timekeep_drag.h"
#include "saves/zu_save.h"
#include "simulation/boat/boat.h"
#include "simulation/engine/engine_controller.h"

namespace kelvara::playtest {
namespace {

using engine::key;

constexpr float patience_seconds = 90;
/// Metres per second squared; the driver learns better as soon as the boat pulls.
constexpr float expected_acceleration = 7;
/// Seconds after the green that it aims for, to allow for its own slow hands.
constexpr float launch_margin = 0.04f;
constexpr float tolerated_drift = 3;
// Shares of the top speed.
constexpr float first_shift = 0.45f;
// The first three gears are left at 0.45, 0.65 and 0.85 of the top speed.
constexpr float shift_spacing = 0.2f;
/// The bottle, the guard and the button.
constexpr int presses_to_fire_nitrous = 3;

RaceManager& control() {
  return *RaceManager::instance;
}

boat& own_boat() {
  return *control().boat_player;
}

timekeep_drag& timing() {
  return *own_boat().timekeep_drag;
}

// The beam lies at z = 0 and the position is the boat's middle, so half its length is added to
// find the bow. A 6 m boat at z = -5 has 2 m to go.
float metres_to_the_beam() {
  return -(own_boat().object().local_position().z + own_boat().rb->size.z / 2);
}

}  // namespace

time_block driver::race() {
  take_the_helm();
  stage();
  launch();
  run();
  return finish();
}

void driver::take_the_helm() {
  const auto at_the_helm = [] {
    // The state alone is not enough: a round that has ended may still be in it.
    return GameManager::instance->game_state == game_state::race_start && !control().race_ended;
  };
  player_.until([&] { return at_the_helm() || player_.can_press("skip_intro"); }, "a race");
  if (!at_the_helm()) {
    player_.key(key::enter);
    player_.until(at_the_helm, "the helm");
  }
  player_.wait(1);
  dismiss_hint();
}

void driver::stage() {
  if (own_boat().engine_controller->gear == transmission_gear::N) {
    shift_up();
  }
  drive_until([] { return timing().ready_phase; }, "the rope", [&] { hold(key::space, true); });
  hold(key::space, false);
}

void driver::launch() {
  // Read before the wait, as the start of the countdown is noticed only by the time falling below
  // this.
  const float full_countdown = timing().countdown_time;
  drive_until([&] { return timing().countdown_time < full_countdown; }, "the countdown",
              [&] { dismiss_hint(); });
  for (int press = 0; use_nitrous && press < presses_to_fire_nitrous; ++press) {
    player_.key(key::n);
    player_.wait(0.3f);
  }

  // It holds the throttle whenever, pulling as it has been, the boat would still not be early.
  float acceleration = expected_acceleration;
  float last_speed = 0;
  double last_look = 0;
  drive_until([] { return timing().race_time > 0; }, "the 0-ft beam",
              [&] {
                const float speed = own_boat().rb->velocity.z;
                const double now = engine::clock().fixed_time();
                // The first look measures from time 0, so its interval is long and the expected
                // value stands. If neither clock nor speed has moved, 0/0 gives NaN, and
                // `std::max` keeps its first argument.
                const auto interval = static_cast<float>(now - std::exchange(last_look, now));
                acceleration =
                    std::max(acceleration, (speed - std::exchange(last_speed, speed)) / interval);
                const float left = std::max(timing().countdown_time + launch_margin, 0.0f);
                // With 0.5 s to go, `left` is 0.54 s; at 2 m/s and 7 m/s² the boat would cover
                // about 2.1 m, so the throttle is held with 2.5 m to the beam and released with 2
                // m. After the green it is held regardless.
                hold(key::space,
                     speed * left + acceleration * left * left / 2 <= metres_to_the_beam() ||
                         timing().countdown_time <= 0);
              });
}

void driver::run(const std::function<bool()>& done) {
  drive_until([&] { return timing().race_finished || done(); }, "the finish",
              [&] {
                hold(key::space, true);
                keep_lane();
                const engine_controller& motor = *own_boat().engine_controller;
                const int gear = gear_number(motor.gear);
                const float share = first_shift + shift_spacing * static_cast<float>(gear - 1);
                if (gear < forward_gear_count(motor.transmission_type) &&
                    own_boat().get_speed() > share * motor.base_max_speed) {
                  shift_up();
                }
              });
}

time_block driver::finish() {
  // These are the keys that `hold` may have left down; one still pressed would carry over to the
  // menus.
  for (const key code : {key::space, key::left, key::right}) {
    hold(code, false);
  }
  player_.until([] { return control().race_ended; }, "the end of the round", patience_seconds);
  return timing().time_block;
}

// Also returns, without an error, when the round ends before `done` holds, so callers cannot take
// `done` for granted. The deadline counts real time, not the game's.
void driver::drive_until(const std::function<bool()>& done, const std::string& what,
                         const std::function<void()>& each_frame) {
  const double deadline = engine::clock().real_time() + patience_seconds;
  while (!done() && !control().race_ended) {
    if (engine::clock().real_time() > deadline) {
      throw stuck{"The boat never got to " + what};
    }
    each_frame();
    player_.step();
  }
}

void driver::hold(key code, bool down) {
  // Sends a key event only on a change, which lets callers ask every frame. A key not seen before
  // counts as up, so releasing it does nothing.
  if (std::exchange(held_[code], down) == down) {
    return;
  }
  if (down) {
    player_.key_down(code);
  } else {
    player_.key_up(code);
  }
}

void driver::shift_up() {
  player_.key(zu::core->save->dogbox_mode_normal ? key::s : key::w);
}

void driver::keep_lane() {
  const float lane = strip_layout::side_of(own_boat().direction) * strip_layout::lane_centre;
  // Adds one second of sideways speed to the position, to steer before the boat has strayed. At 2
  // m off and 1.5 m/s outward the sum is 3.5, over the limit of 3, so it steers back; within the
  // limit both keys are released.
  const float drift_in_a_second =
      own_boat().object().local_position().x + own_boat().rb->velocity.x - lane;
  hold(key::left, drift_in_a_second > tolerated_drift);
  hold(key::right, drift_in_a_second < -tolerated_drift);
}

void driver::dismiss_hint() {
  if (player_.can_press("ok")) {
    player_.tap("ok");
    player_.wait(1);
  }
}

}  // namespace kelvara::playtest
