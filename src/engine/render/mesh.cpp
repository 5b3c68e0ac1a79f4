/*
 * Fills, measures and publishes triangle lists. The lists can change freely, while bounds and
 * revision stay as they were until commit sets both.
 */
#include "engine/render/mesh.h"

#include "engine/render/revision.h"

namespace kelvara::engine {

void mesh::clear() {
  positions.clear();
  normals.clear();
  uvs.clear();
  colors.clear();
  indices.clear();
  submeshes.clear();
  morph_targets.clear();
  bone_indices.clear();
  bone_weights.clear();
  inverse_bind_poses.clear();
}

std::uint32_t mesh::add_vertex(vec3 position, vec3 normal, vec2 uv, vec4 color) {
  positions.push_back(position);
  normals.push_back(normal);
  uvs.push_back(uv);
  colors.push_back(color);
  return static_cast<std::uint32_t>(positions.size() - 1);
}

void mesh::add_triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  indices.insert(indices.end(), {a, b, c});
}

void mesh::add_quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  // The two triangles share the edge from a to c, so the corners must be given in order around the
  // quad.
  indices.insert(indices.end(), {a, b, c, a, c, d});
}

void mesh::recalculate_normals() {
  normals.assign(positions.size(), vec3{0.0f});
  for (std::size_t first = 0; first + 2 < indices.size(); first += 3) {
    const vec3 corner = positions[indices[first]];
    // Left unnormalized: its length is twice the triangle's area, which gives the weight. Edges
    // (2, 0, 0) and (0, 2, 0) give (0, 0, 4) for an area of 2.
    const vec3 face =
        glm::cross(positions[indices[first + 1]] - corner, positions[indices[first + 2]] - corner);
    for (std::size_t index = first; index < first + 3; ++index) {
      normals[indices[index]] += face;
    }
  }
  for (vec3& normal : normals) {
    const float length = glm::length(normal);
    // A vertex that no triangle uses has a zero sum, which cannot be divided, so it points up.
    normal = length > 0.0f ? normal / length : vec3{0.0f, 1.0f, 0.0f};
  }
}

void mesh::commit() {
  bounds_ = {};
  for (const vec3& position : positions) {
    bounds_.add(position);
  }
  for (const morph_target& target : morph_targets) {
    // Each target counts at full weight, one at a time; it must not have more offsets than there
    // are positions.
    for (std::size_t vertex = 0; vertex < target.position_offsets.size(); ++vertex) {
      bounds_.add(positions[vertex] + target.position_offsets[vertex]);
    }
  }
  revision_ = next_revision();
}

submesh mesh::slot(std::size_t index) const {
  if (submeshes.empty()) {
    return {0, static_cast<std::uint32_t>(indices.size())};
  }
  return submeshes[index];
}

}  // namespace kelvara::engine
