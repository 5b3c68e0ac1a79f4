#pragma once

#include "framework/prelude.h"

namespace kelvara {

/// An area of the screen that knows whether the player is holding it.
class touchbox : public component {
 public:
  void pointer_enter() { inside = true; }
  void pointer_exit() { inside = false; }

  bool inside = false;
};

}  // namespace kelvara
