/*
 * Switches a boat between free, locked and network-driven motion, and keeps its speed, nitrous and
 * engine damage. `reset` is the common first step of locking and unlocking. Spent shots and damage
 * are written into the shared profile, while the motion flags live on the body, the engine
 * controller and the boat itself.
 */
#include "simulation/boat/boat.h"

#include "boat_model/boat_profile.h"
#include "engine/core/random.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/overlay.h"
#include "framework/zu.h"
#include "racing/timing/timekeep_drag.h"
#include "simulation/boat/boat_stream.h"
#include "simulation/engine/engine_controller.h"

namespace kelvara {
namespace {

constexpr float least_explosion_damage = 0.25f;
constexpr float most_explosion_damage = 0.35f;

}  // namespace

void boat::on_fixed_update() {
  if (lock_x) {
    // Physics may push the boat sideways between steps, so x is put back each time; y and z keep
    // their values.
    const vec3 place = object().local_position();
    object().set_local_position({x_lock_value, place.y, place.z});
  }
}

void boat::reset() {
  rb->stop();
  lock_x = false;
  engine_controller->ai_mode = false;
  engine_controller->nos_activated = false;
}

void boat::lock_position() {
  reset();
  rb->kinematic = true;
}

void boat::unlock_position() {
  reset();
  rb->kinematic = false;
}

void boat::anchor_unlock() {
  rb->frozen_position = glm::bvec3{false};
  rb->frozen_rotation = glm::bvec3{false};
}

void boat::set_x_lock() {
  lock_x = true;
  x_lock_value = object().local_position().x;
}

float boat::get_speed() const {
  // The order matters: a networked boat takes its owner's reported speed, and an AI boat the drag
  // timer's, before the body's own velocity is asked.
  if (networked && photon != nullptr) {
    return photon->latest().velocity;
  }
  if (engine_controller->ai_mode && timekeep_drag != nullptr) {
    return timekeep_drag->get_AI_speed();
  }
  return rb->speed() * mph_per_metre_per_second;
}

void boat::prime_nos() {
  // A reference, so the shot is taken from the profile itself. At 0 shots the count stays 0.
  int& shots = profile->engine_profile().nos_shot_count;
  shots = std::max(shots - 1, 0);
}

void boat::activate_nos() {
  engine_controller->nos_activated = true;
}

void boat::explode() {
  engine_controller->explode();
  zu::core->menu->overlay->message("[ENGINE FAILURE]: CRITICAL", overlay_message_type::error);
  const float damage = engine::random().range(least_explosion_damage, most_explosion_damage);
  float& health = profile->engine_profile().health;
  // Health stops at zero: 0.3 less a damage of 0.34 gives 0, not -0.04.
  health = std::max(health - damage, 0.0f);
}

void boat::NETWORK_hook() {
  // The match may have ended between the loading of the race and this.
  if (photon != nullptr) {
    photon->drive(&object());
  }
}

void boat::NETWORK_unhook(bool transfer_physics) {
  if (photon != nullptr) {
    photon->drive(nullptr);
    if (transfer_physics) {
      const boat_stream::report last = photon->latest();
      const float heading = last.gear == transmission_gear::R ? -1 : 1;
      // Reports are in miles per hour and the body wants metres per second: 44.7388 in reverse
      // becomes -20 along the bow.
      rb->velocity = object().forward() * (heading * last.velocity / mph_per_metre_per_second);
    }
  }
  networked = false;
  engine_controller->throttle = 0;
}

}  // namespace kelvara
