/*
 * Turns held keys into axis values and moves a character controller with them. Both pawn classes
 * share one walking step, which carries the vertical speed from frame to frame, and they differ in
 * when they call it and with what input.
 */
#include "online/testbed/fake_boat.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/character_controller.h"
#include "online/testbed/photon_boat.h"

namespace kelvara {
namespace {

float axis(engine::key negative, engine::key alternative_negative, engine::key positive,
           engine::key alternative_positive) {
  const engine::input_state& keys = engine::input();
  const bool low = keys.key_held(negative) || keys.key_held(alternative_negative);
  const bool high = keys.key_held(positive) || keys.key_held(alternative_positive);
  // Opposite keys cancel out, 1 - 1 = 0, and two held keys for the same direction still give 1.
  return static_cast<float>(high) - static_cast<float>(low);
}

}  // namespace

float axis_horizontal() {
  using enum engine::key;
  return axis(left, a, right, d);
}

float axis_vertical() {
  using enum engine::key;
  return axis(down, s, up, w);
}

bool button_jump() {
  return engine::input().key_pressed(engine::key::space);
}

void pawn_walk::step(float horizontal, float vertical, bool jump, float seconds) {
  if (controller == nullptr) {
    return;
  }
  groundedPlayer = controller->grounded();
  // Only downward speed is cleared on the ground, since gravity is added every frame and would
  // otherwise pile up while the pawn stands.
  if (groundedPlayer && playerVelocity.y < 0) {
    playerVelocity.y = 0;
  }
  const vec3 walk{horizontal, 0, vertical};
  controller->move(walk * seconds * playerSpeed);
  // Zero input gives no direction to look in, so the pawn keeps its last heading.
  if (walk != vec3{}) {
    controller->object().set_rotation(engine::look_rotation(walk));
  }
  if (jump && groundedPlayer) {
    // With the defaults this adds sqrt(1 * -3 * -9.81), about 5.42. `gravityValue` must stay
    // negative, or the root is not a number.
    playerVelocity.y += std::sqrt(jumpHeight * -3.0f * gravityValue);
  }
  playerVelocity.y += gravityValue * seconds;
  controller->move(playerVelocity * seconds);
}

void fake_boat::on_update() {
  if (is_controlled) {
    step(axis_horizontal(), axis_vertical(), button_jump(),
         engine::world::current().clock.delta_time());
  }
}

void fake_boat_photon::on_update() {
  const auto* view = object().get<photon_boat>();
  const float seconds = engine::world::current().clock.delta_time();
  if (view != nullptr && view->is_mine) {
    step(axis_horizontal(), axis_vertical(), button_jump(), seconds);
  } else {
    // Nothing streams the other player's walk, so their pawn stands where it was made: on the
    // floor below, not in the air where every pawn starts.
    step(0, 0, false, seconds);
  }
}

}  // namespace kelvara
