/*
 * Makes meshes by sampling a function that maps (u, v) to a position and a normal. tessellate lays
 * out the vertices row by row, joins them into quads and commits the mesh; each shape supplies its
 * function and cell counts, which must be at least 1.
 */
#include "engine/render/mesh_shapes.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace kelvara::engine::mesh_shapes {
namespace {

struct surface_point {
  vec3 position;
  vec3 normal;
};

// Samples a surface over the unit square. Seen from its front, u runs right and v runs down.
template <typename Surface>
std::shared_ptr<mesh> tessellate(int columns, int rows, Surface surface) {
  auto result = std::make_shared<mesh>();
  for (int row = 0; row <= rows; ++row) {
    for (int column = 0; column <= columns; ++column) {
      const vec2 uv = vec2{column, row} / vec2{columns, rows};
      const surface_point point = surface(uv);
      const std::uint32_t corner = result->add_vertex(point.position, point.normal, uv);
      if (row > 0 && column > 0) {
        // A row holds columns + 1 vertices. With 2 columns, corner 4 has vertex 1 above it, which
        // gives the quad 0, 1, 4, 3: clockwise from the front.
        const std::uint32_t above = corner - static_cast<std::uint32_t>(columns + 1);
        result->add_quad(above - 1, above, corner, corner - 1);
      }
    }
  }
  result->commit();
  return result;
}

}  // namespace

std::shared_ptr<mesh> quad(vec2 size) {
  return tessellate(1, 1, [size](vec2 uv) {
    // v runs down while y runs up, hence the minus below: uv (0, 0) becomes the top left corner.
    const vec2 at = (uv - 0.5f) * size;
    return surface_point{{at.x, -at.y, 0.0f}, {0.0f, 0.0f, -1.0f}};
  });
}

std::shared_ptr<mesh> grid(vec2 size, int cells) {
  return tessellate(cells, cells, [size](vec2 uv) {
    const vec2 at = (uv - 0.5f) * size;
    return surface_point{{at.x, 0.0f, -at.y}, {0.0f, 1.0f, 0.0f}};
  });
}

std::shared_ptr<mesh> sphere(float radius, int segments) {
  return tessellate(segments, segments / 2, [radius](vec2 uv) {
    // The first and last columns meet at the same longitude but stay separate vertices, so that u
    // can be 0 on one and 1 on the other.
    const float longitude = uv.x * glm::two_pi<float>();
    const float from_pole = uv.y * glm::pi<float>();
    const float ring = std::sin(from_pole);
    const vec3 normal{-ring * std::sin(longitude), std::cos(from_pole), ring * std::cos(longitude)};
    return surface_point{normal * radius, normal};
  });
}

}  // namespace kelvara::engine::mesh_shapes
