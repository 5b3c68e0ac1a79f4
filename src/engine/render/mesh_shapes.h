#pragma once

#include <memory>

#include "engine/render/mesh.h"

/// Simple meshes, centred on the origin and already committed.
namespace kelvara::engine::mesh_shapes {

/// Upright, facing -z, so that a camera looking along +z reads its texture the right way round.
std::shared_ptr<mesh> quad(vec2 size);
/// Level, facing up, of `cells` by `cells` squares.
std::shared_ptr<mesh> grid(vec2 size, int cells);
/// Facing outwards, with longitude along u and the north pole at v = 0.
std::shared_ptr<mesh> sphere(float radius, int segments);

}  // namespace kelvara::engine::mesh_shapes
