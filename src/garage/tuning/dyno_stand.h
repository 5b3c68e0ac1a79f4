#pragma once

#include "framework/prelude.h"

namespace kelvara {

class engine_controller;
class engine_model;

/// The test bed on which a copy of the current boat's engine runs.
class dyno_stand : public component {
 public:
  /// Bolts the engine on and starts it.
  void load_engine();
  void unload_engine();
  /// Runs it at a share of its highest revs.
  void set_throttle(float throttle, float rpm_max);

  /// Null while the bed is empty.
  engine_model* engine = nullptr;
  engine_controller* controller = nullptr;
  scene_object* engine_pivot = nullptr;
  scene_object* camera_target = nullptr;
};

}  // namespace kelvara
