#pragma once

#include "framework/prelude.h"

namespace kelvara::engine {
class mesh_renderer;
}

namespace kelvara {

/// A glowing wall along a boundary, which shows only as the player's boat strays towards it.
class warning_sensor : public component {
 public:
  float sensor_distance = 6;
  engine::color color;
  engine::mesh_renderer* mesh_renderer = nullptr;
  scene_object* watched = nullptr;

  void on_update() override;
};

}  // namespace kelvara
