#pragma once

#include <vector>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

namespace kelvara::engine {

struct visible_mesh {
  const mesh_renderer* renderer = nullptr;
  /// From the mesh to world axes with the eye at the origin, where floats are finest.
  mat4 placement;
  bool casts_shadow = false;
  bool receives_shadow = false;
};

struct visible_lamp {
  const light* source = nullptr;
  vec3 offset;  // from the eye
};

/// What there is to draw this frame. An overlay camera's meshes are in it too, shrunk towards the
/// main camera's eye so that they look the same but lie in front of everything, which saves
/// a second pass over the screen.
struct frame_view {
  static constexpr std::size_t max_lamps = 8;

  const camera* viewer = nullptr;
  float near_clip = 0;
  std::vector<visible_mesh> meshes;
  const light* sun = nullptr;
  bool has_shadows = false;
  /// The point and spot lights nearest to the eye among those that reach into the view.
  std::vector<visible_lamp> lamps;

  /// The current world through `viewer`.
  static frame_view gather(const camera& viewer);
};

}  // namespace kelvara::engine
