#pragma once

#include "framework/prelude.h"

namespace kelvara {

namespace engine {
class animator;
}
class engine_model;
class Springy;

/// The stand beside the boat, onto which its engine is lifted to show its working insides.
class engine_stand : public component {
 public:
  void pop_engine();
  void push_engine();
  /// Has the engine back in the boat at once.
  void reset();

  /// Puts the current boat's engine on the stand, or one of the configuration with that title.
  void load_engine();
  void load_engine(std::string_view title);

  /// Places the engine on its way: 0 is in the boat and 1 is on the stand.
  void carry(float share);

  /// Null while the engine is in the boat.
  engine_model* engine = nullptr;
  /// Its "pop" and "push" call `carry`.
  engine::animator* engine_pivot = nullptr;
  /// Where the crankshaft rests, and the mount that travels there from the boat.
  scene_object* rest = nullptr;
  scene_object* hook = nullptr;
  scene_object* camera_target = nullptr;
  Springy* wobble_engine = nullptr;
  /// Slow enough to follow a piston by eye.
  float engine_rpm = 600;

 private:
  void show(engine_model* model);
  routine pop_routine();
  routine push_routine();

  vec3 in_boat_;
};

/// Hangs an empty engine on a stand, and fills it with the current boat's parts, insides and all.
void mount_current_engine(engine_model& model, scene_object& mount);

}  // namespace kelvara
