/*
 * Seats the rider in a boat and points its hands and gaze at the cabin's targets, keeping the
 * boat's `rider` and this avatar's `boat_` in step.
 */
#include "simulation/boat/avatar.h"

#include "boat_model/machine/cabin.h"
#include "boat_model/machine/seat.h"
#include "engine/anim/animator.h"
#include "engine/anim/inverse_kinematics.h"
#include "simulation/boat/boat.h"

namespace kelvara {

void avatar::load(boat& ridden) {
  // A boat that has since been given another rider keeps that one.
  if (boat_ != nullptr && boat_->rider == this) {
    boat_->rider = nullptr;
  }
  // Set before the seat test, because `leave_seat` attaches the avatar to `boat_`.
  boat_ = &ridden;
  ridden.rider = this;
  if (ridden.seat_A == nullptr) {
    leave_seat();
    return;
  }

  object().set_active(true);
  machine_part_group::root(object(), *ridden.seat_A->rider_position);
  const cabin& cockpit = *ridden.cabin;
  anim->restart(cockpit.anim_seating_position);
  ik->left_hand.target = cockpit.target_left;
  ik->right_hand.target = cockpit.target_right;
  look_ik->target = cockpit.target_look_at;
}

void avatar::leave_seat() {
  object().set_active(false);
  object().attach_to(boat_->object());
}

}  // namespace kelvara
