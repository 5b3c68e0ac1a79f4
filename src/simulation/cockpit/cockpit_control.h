#pragma once

#include <string_view>

#include "framework/prelude.h"

namespace kelvara {

namespace engine {
class animator;
class camera;
}  // namespace engine

/// A 3D control that stands in a place of the interface: its model is as tall as its object's
/// element, moves with it on any screen, and shows and hides with it.
class cockpit_control : public component {
 public:
  /// Makes the named part of the model shine, or rest. With no name it is the `handle`.
  void set_lit(bool lit, std::string_view part = {}) const;
  /// Gives the model's bulb a colour of its own.
  void set_bulb(color light) const;
  void spark();
  /// From 0 as a spark flies to 1 when it has died.
  float spark_age() const { return spark_age_; }

  engine::camera* cam_ui = nullptr;
  ui::element* place = nullptr;
  scene_object* model = nullptr;
  std::string_view handle;
  engine::animator* anim = nullptr;
  /// The touch area over it, if it has just one.
  ui::control* button = nullptr;

  void on_enable() override;
  void on_disable() override;
  void on_late_update() override;

 private:
  float spark_age_ = 1;
};

}  // namespace kelvara
