#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace kelvara::engine {

struct environment;

/// A lake at its object's height, reaching the horizon wherever the camera goes. It reflects the
/// scene's environment.
class water_surface : public component {
 public:
  water_surface();

  /// Off, the water takes only an even sheen from the sky.
  bool reflection = true;

  /// "_WaveSpeed" is 35 in a calm and 155 in a stiff breeze; "_Color" is that of the depths.
  engine::material& material() const { return *material_; }

  void on_late_update() override;
  int step_order() const override { return 10000; }

 private:
  void create_sheet();
  void mirror_environment();
  void show_lamps(vec3 eye);

  std::shared_ptr<engine::material> material_;
  std::shared_ptr<const environment> mirrored_;
  scene_object* sheet_ = nullptr;
};

}  // namespace kelvara::engine
