/*
 * Builds a strip with a pair of vertices for each point and a quad between neighbouring pairs,
 * spread at right angles to the line of sight.
 */
#include "engine/render/effects/line_renderer.h"

#include "engine/render/color_space.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace kelvara::engine {
namespace {

/// As a share of the view's height. Any thinner, and a distant line would break into dots.
constexpr float thinnest = 1.0f / 400;

}  // namespace

material line_renderer::make_material() const {
  return material::unlit(colors::white, blend_mode::transparent);
}

void line_renderer::build(mesh& shape, const viewpoint& view) {
  const vec4 tint = to_linear(color);
  for (std::size_t i = 0; i < points.size(); ++i) {
    // The direction runs from the previous point to the next, which evens out bends; the end
    // points use their single segment.
    const vec3 along = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
    const vec3 sight = points[i] - view.position;
    const float half = std::max(width / 2, glm::length(sight) * view.half_extent.y * thinnest);
    const vec3 side = normalize_or_zero(glm::cross(along, sight)) * half;
    const std::uint32_t left = shape.add_vertex(points[i] - side, axis_up, {}, tint);
    shape.add_vertex(points[i] + side, axis_up, {}, tint);
    if (i > 0) {
      // `left - 2` and `left - 1` are the previous point's pair, so vertices must be added in
      // twos.
      shape.add_quad(left - 2, left - 1, left + 1, left);
    }
  }
}

}  // namespace kelvara::engine
