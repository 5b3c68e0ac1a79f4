#pragma once

#include "engine/ui/fwd.h"
#include "framework/prelude.h"

namespace kelvara {

/// One digit wheel of the dial-in panel.
class number_slot : public component {
 public:
  /// Shows this wheel's digit of a time in seconds.
  void load_metadata(float time);
  /// A press of the up or the down button, and the release of either.
  void toggle_up_down() { turn(1); }
  void toggle_down_down() { turn(-1); }
  void toggle_release();

  engine::ui::label* value = nullptr;
  /// The thousandths of a second that one step of this wheel is worth.
  int place = 1;
  int number = 0;

 private:
  void turn(int steps);
};

}  // namespace kelvara
