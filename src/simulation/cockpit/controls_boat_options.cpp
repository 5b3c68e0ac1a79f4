// The buttons along the top: quitting, the steering mode, the camera and the dial-in.
#include <algorithm>
#include <array>

#include "engine/core/input.h"
#include "framework/camera/zu_camera.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/messages/overlay.h"
#include "framework/sound/zu_audio.h"
#include "framework/zu.h"
#include "saves/zu_save.h"
#include "simulation/boat/boat.h"
#include "simulation/cockpit/controls_boat.h"

namespace kelvara {
namespace {

// One move of the camera button. The name belongs to the camera being switched to, not the one
// being left.
struct camera_step {
  camera_type from;
  camera_type to;
  const char* name;
};

// Each type appears once as `from`, which closes the ring: six taps lead from follow back to
// follow. A new camera needs its own row and a neighbour that points to it.
constexpr auto camera_cycle = std::to_array<camera_step>({
    {camera_type::follow, camera_type::utility, "First Person"},
    {camera_type::utility, camera_type::dynamic, "Dynamic"},
    {camera_type::dynamic, camera_type::nose, "Nose"},
    {camera_type::nose, camera_type::rival, "Rival"},
    {camera_type::rival, camera_type::orbit, "Orbit"},
    {camera_type::orbit, camera_type::follow, "Third Person"},
});

/// By `steering_mode`.
constexpr std::array steering_names{"3D TOUCH", "TOUCH", "TILT"};

// Goes from 3D touch to tilt to touch and round again. A device that reports no acceleration skips
// tilt, so it swaps between the two touch modes.
steering_mode mode_after(steering_mode mode) {
  if (mode == steering_mode::touch) {
    return steering_mode::touch_3D;
  }
  const bool can_tilt = engine::input().acceleration.has_value();
  return mode == steering_mode::touch_3D && can_tilt ? steering_mode::tilt : steering_mode::touch;
}

}  // namespace

void controls_boat::toggle_pause() {
  const cockpit_race race = current_race();
  if (race.race_ended) {
    return;
  }
  zu::core->audio->Play("fx_toggle");
  const char* loss = race.networked ? "You will be penalized for leaving the match.."
                                    : "All progress will be lost.";
  // The callback holds `this`, so the cockpit must still exist when the player answers.
  zu::core->menu->info_stripe->send_yes_no(
      "icon_circle_x", fmt::format("Are you sure you want to quit the race? {}", loss),
      [this] { EVENT_quit_confirm(); });
}

void controls_boat::EVENT_quit_confirm() {
  // Asks for the race afresh, because it may have ended while the question was on screen; the quit
  // is then dropped.
  const cockpit_race race = current_race();
  if (race.race_ended) {
    return;
  }
  // The race charges the walk-out fine of a two-player race as it leaves it.
  EVENT_quit.raise();
}

void controls_boat::toggle_recalibrate() {
  update_steering(mode_after(steering_mode));
  // Reads the member after update_steering has run, so the saved mode and the message name the
  // mode in force.
  zu::core->save->steering_mode = steering_mode;
  zu::core->menu->overlay->message(
      fmt::format("[STEERING MODE]: {}", steering_names[static_cast<std::size_t>(steering_mode)]));
  jerk(jolt::down);
}

void controls_boat::toggle_camera() {
  zu_camera& camera = *zu::core->camera;
  const auto step =
      std::ranges::find(camera_cycle, camera.current_profile->type, &camera_step::from);
  // A boat without a cabin keeps its camera, and so does a current type outside the ring.
  if (boat_->cabin == nullptr || step == camera_cycle.end()) {
    return;
  }
  // The type is written to the profile first, and update_camera_mode is then called to act on it.
  // Listeners hear of the choice only after that.
  camera.current_profile->type = step->to;
  camera.update_camera_mode();
  EVENT_camera_chosen.raise();
  zu::core->menu->overlay->message(fmt::format("[{} Camera]: Active", step->name));
}

void controls_boat::toggle_dial_in() {
  // The lane cards are filled again from the callback with a fresh race, so they can show the
  // changed dial-in.
  zu::core->menu->info_stripe->send_dial_in(boat_->profile,
                                            [this] { load_race_cards(current_race()); });
}

}  // namespace kelvara
