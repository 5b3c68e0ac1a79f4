#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/bounds.h"

namespace kelvara::engine {

/// A run of a mesh's indices that is drawn with one material slot.
struct submesh {
  std::uint32_t first_index = 0;
  std::uint32_t index_count = 0;
};

/// A blend shape: per-vertex offsets that are added in full at weight 1.
struct morph_target {
  std::string name;
  std::vector<vec3> position_offsets;
  std::vector<vec3> normal_offsets;  // may be empty
};

/// Triangles in game space. The front of triangle (a, b, c) is the side that cross(b - a, c - a)
/// points to. Every per-vertex list but `positions` is optional. Fill the lists, then `commit`;
/// a mesh may be refilled and committed every frame.
class mesh {
 public:
  static constexpr std::size_t max_morph_targets = 4;

  std::vector<vec3> positions;
  std::vector<vec3> normals;  // up when empty
  std::vector<vec2> uvs;      // (0, 0) is a texture's top left corner
  std::vector<vec4> colors;   // linear, straight alpha; they multiply the material's colour
  std::vector<std::uint32_t> indices;
  std::vector<submesh> submeshes;  // when empty, all the indices form slot 0
  std::vector<morph_target> morph_targets;

  std::vector<glm::u16vec4> bone_indices;
  std::vector<vec4> bone_weights;
  std::vector<mat4> inverse_bind_poses;

  /// Empties the geometry but keeps its memory.
  void clear();
  std::uint32_t add_vertex(vec3 position, vec3 normal, vec2 uv, vec4 color = vec4{1.0f});
  void add_triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  void add_quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
  /// Smooth normals from the triangles, weighted by area.
  void recalculate_normals();
  /// Publishes the lists to the renderer and measures the bounds.
  void commit();

  std::size_t slot_count() const { return submeshes.empty() ? 1 : submeshes.size(); }
  submesh slot(std::size_t index) const;
  bool skinned() const { return !inverse_bind_poses.empty(); }
  const engine::bounds& bounds() const { return bounds_; }
  /// Zero until the first commit.
  std::uint64_t revision() const { return revision_; }

 private:
  engine::bounds bounds_;
  std::uint64_t revision_ = 0;
};

}  // namespace kelvara::engine
