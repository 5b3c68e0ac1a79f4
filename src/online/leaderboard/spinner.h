#pragma once

#include "framework/prelude.h"

namespace kelvara {

/// Turns its target steadily about a fixed axis of the world, to say that something is on its
/// way.
class spinner : public component {
 public:
  void on_update() override;

  scene_object* target = nullptr;
  /// The world axis it turns about; into the screen turns a flat ring clockwise.
  vec3 pivot{0, 0, -1};
  /// Tenths of a turn's degree a second: 5 turns it 50 degrees a second.
  unsigned speed = 5;
};

}  // namespace kelvara
