/*
 * Moves the player along a row of bays and keeps camera, visible boats and current boat in step
 * with the selected one. `load_metadata` must run first, because parking and emptying work on the
 * pooled boat that it gives each bay. `step` changes the index and hands over to `update_camera`,
 * which moves the view before it raises `EVENT_bay_changed`, so listeners already find the new
 * current boat. In a showroom the current boat is left alone.
 */
#include "garage/home/garage.h"

#include "boat_model/boat_profile.h"
#include "boat_model/machine/zu_machine.h"
#include "engine/core/random.h"
#include "framework/camera/zu_camera.h"
#include "framework/game_manager.h"
#include "framework/sound/zu_audio.h"
#include "framework/ui_hud.h"
#include "framework/widgets/springy.h"
#include "framework/zu.h"
#include "simulation/boat/boat.h"

namespace kelvara {
namespace {

constexpr int roll_spread_degrees = 25;
const vec2 empty_roll_force{0.05f, 0.2f};
const vec2 laden_roll_force{0.25f, 0.5f};
// Boats are costly to draw, so only those this many bays from the camera are.
constexpr int bays_in_view = 1;

}  // namespace

void garage::load_metadata() {
  for (garage_spot* spot : garage_spots) {
    spot->boat = &zu::core->machine->get_boat(*spot->boat_point);
    spot->update_boat();
  }
}

void garage::step(int bays) {
  const int count = static_cast<int>(garage_spots.size());
  // Wraps at both ends: with six bays, stepping left from 0 gives (0 - 1 + 6) % 6 = 5. The list
  // must not be empty, or this divides by zero.
  current_garage_spot_index = (current_garage_spot_index + bays + count) % count;
  zu::core->audio->Random("fx_metal_soft");
  update_camera();
}

void garage::update_camera() {
  lerp_camera();
  roll_trailer();
  ui_hud::instance->update_top_bar_info();
  EVENT_bay_changed.raise();
}

void garage::lerp_camera() {
  garage_spot& spot = current_spot();
  zu::core->camera->lerp(spot.camera_target, 1);
  zu::core->camera->load_profile("boat");
  for (int i = 0; i < std::ssize(garage_spots); ++i) {
    // Distance is counted along the list without wrapping, so at bay 0 only bays 0 and 1 are
    // shown, not the last one.
    garage_spots[i]->boat_point->set_active(std::abs(i - current_garage_spot_index) <=
                                            bays_in_view);
  }
  // All boats share the one flag.
  if (spot.has_boat()) {
    spot.boat->load_flag();
  }
  if (!showroom) {
    GameManager::instance->current_boat = spot.boat;
  }
}

void garage::update_boats() {
  for (garage_spot* spot : garage_spots) {
    spot->update_boat();
  }
}

bool garage::park(std::shared_ptr<boat_profile> profile) {
  // A negative index turns into a huge unsigned value, so the single bounds check below refuses it
  // as well. The bay is read before `profile` is moved from.
  const auto bay = static_cast<std::size_t>(profile->storage_index);
  garage_spot* spot = bay < garage_spots.size() ? garage_spots[bay] : nullptr;
  if (spot == nullptr || !spot->takes_boats() || spot->has_boat()) {
    return false;
  }
  spot->boat->load_profile(std::move(profile));
  spot->update_boat();
  return true;
}

void garage::flush() {
  for (garage_spot* spot : garage_spots) {
    spot->clear();
  }
}

void garage::roll_trailer() {
  const garage_spot& spot = current_spot();
  // A bay without a trailer has nothing to rock.
  if (spot.wobble_rb == nullptr) {
    return;
  }
  engine::random_source& random = engine::random();
  // Turns the push up to 25 degrees to either side of the bay's forward direction, so the trailer
  // doesn't rock the same way each time. The strength is drawn between the `x` and `y` of the
  // chosen force.
  const auto angle = static_cast<float>(random.range(-roll_spread_degrees, roll_spread_degrees));
  const vec2 force = spot.has_boat() ? laden_roll_force : empty_roll_force;
  spot.wobble_rb->roll(engine::angle_axis(angle, engine::axis_up) * spot.object().forward(),
                       random.range(force.x, force.y));
}

}  // namespace kelvara
