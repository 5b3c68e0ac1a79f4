#pragma once

#include <deque>

#include "engine/render/effects/world_mesh.h"

namespace kelvara::engine {

/// A level strip of foam that its object leaves behind, widening and fading with age: a wake.
class ribbon_trail : public world_mesh {
 public:
  /// While this is off the strip is laid unseen, so that it has a gap.
  bool emitting = true;
  float width = 1.9f;
  float widening = 2.8f;  // metres a second
  float lifetime = 3.5f;
  /// The speed, in metres a second, at which the foam is at its thickest.
  float full_speed = 9;
  float height = 0.03f;  // in the world

  void on_late_update() override;
  void on_disable() override;

 protected:
  bool idle() const override { return marks_.size() < 2; }
  material make_material() const override;
  void set_up(mesh_renderer& renderer) const override;
  void build(mesh& shape, const viewpoint& view) override;

 private:
  struct mark {
    vec3 position;
    double time = 0;
    float travelled = 0;
    float strength = 0;
  };

  void lay();

  std::deque<mark> marks_;  // the last one moves with the object
};

}  // namespace kelvara::engine
