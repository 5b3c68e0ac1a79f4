#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/render/effects/world_mesh.h"

namespace kelvara::engine {

/// A band of even width through points in the world, always turned to the camera: a rope or a cord.
class line_renderer : public world_mesh {
 public:
  std::vector<vec3> points;
  float width = 0.05f;
  engine::color color = colors::white;

 protected:
  bool idle() const override { return points.size() < 2; }
  material make_material() const override;
  void build(mesh& shape, const viewpoint& view) override;
};

}  // namespace kelvara::engine
