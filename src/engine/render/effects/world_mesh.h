#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace kelvara::engine {

class camera;
class material;
class mesh;
class mesh_renderer;

/// The camera that a `world_mesh` is being built for.
struct viewpoint {
  explicit viewpoint(const camera& lens);

  vec3 position;
  vec3 right;
  vec3 up;
  vec3 forward;
  /// Half the width and height of the view, one metre ahead.
  vec2 half_extent;
};

/// Adds a textured rectangle. `right` and `up` reach from its centre to its edges.
void add_sprite(mesh& to, vec3 centre, vec3 right, vec3 up, vec4 linear_color);

/// Something whose triangles are made anew for each picture, in world space, once the camera has
/// been placed. It does nothing when the scene is not drawn.
class world_mesh : public component {
 public:
  void on_late_update() override;
  void on_disable() override;
  void on_destroy() override;
  int step_order() const override { return 10000; }

  /// What the last frame drew; null for nothing.
  const mesh* drawn() const;

 protected:
  virtual bool idle() const { return false; }
  /// Asked for once. The mesh is drawn from both sides.
  virtual material make_material() const = 0;
  virtual void set_up(mesh_renderer&) const {}
  /// `shape` comes empty.
  virtual void build(mesh& shape, const viewpoint& view) = 0;

 private:
  const camera* viewer() const;
  void create_renderer();

  std::shared_ptr<mesh> mesh_;
  mesh_renderer* renderer_ = nullptr;  // on an object of its own, which stays at the origin
};

}  // namespace kelvara::engine
