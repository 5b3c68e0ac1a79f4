#pragma once

#include "framework/prelude.h"

namespace kelvara::engine {
class animator;
class hand_ik;
class look_at_ik;
}  // namespace kelvara::engine

namespace kelvara {

class boat;

/// The rider: sits in a boat's first seat, hands on the wheel and eyes on the course.
class avatar : public component {
 public:
  engine::animator* anim = nullptr;  ///< Has a state for each cabin's pose.
  engine::hand_ik* ik = nullptr;
  engine::look_at_ik* look_ik = nullptr;

  /// Takes the seat, now and after each reload of that boat.
  void load(boat& ridden);
  /// Lets go of the boat's models and waits aboard, unseen.
  void leave_seat();

 private:
  boat* boat_ = nullptr;
};

}  // namespace kelvara
