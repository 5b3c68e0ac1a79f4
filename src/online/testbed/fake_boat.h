#pragma once

#include "framework/prelude.h"

namespace kelvara {

namespace engine {
class character_controller;
}

/// The walk of a test pawn, from the "Horizontal" and "Vertical" axes and the "Jump" button.
struct pawn_walk {
  engine::character_controller* controller = nullptr;
  vec3 playerVelocity{0};
  bool groundedPlayer = false;
  float playerSpeed = 2;
  float jumpHeight = 1;
  float gravityValue = -9.81f;

  /// One frame of `seconds`: walks on the axes, turns to face the way it walks, jumps, falls.
  void step(float horizontal, float vertical, bool jump, float seconds);
};

/// The keyboard's axes: -1, 0 or 1 from the arrow keys or WASD.
float axis_horizontal();
float axis_vertical();
/// Space, on the frame it goes down.
bool button_jump();

/// A pawn that walks while it is possessed.
class fake_boat : public component, public pawn_walk {
 public:
  bool is_controlled = false;

  void Possess() { is_controlled = true; }
  void Unpossess() { is_controlled = false; }
  void on_update() override;
};

/// A networked pawn that walks while this client owns it; the other player's only falls.
class fake_boat_photon : public component, public pawn_walk {
 public:
  void on_update() override;
};

}  // namespace kelvara
