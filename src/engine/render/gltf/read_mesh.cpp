/*
 * Joins a glTF mesh's primitives into a single engine mesh. Each primitive appends its vertices,
 * morph offsets and triangles behind the earlier ones and adds a submesh; mirroring, names,
 * missing normals and bind poses are then done once for the whole. Between primitives, each vertex
 * list is either empty or as long as the positions, which is what lets a later primitive bring in
 * a new attribute.
 */
#include <numeric>
#include <stdexcept>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gltf/gltf.h"
#include "engine/render/mirror.h"

namespace kelvara::engine::gltf {
namespace {

using attribute_map = std::map<std::string, int>;

// Appends one primitive's vertex attributes to lists that already hold `first` vertices.
struct attribute_reader {
  const tinygltf::Model& file;
  std::size_t first = 0;
  std::size_t count = 0;

  // `blank` stands for whatever the file leaves out: earlier primitives, or a colour's alpha.
  template <typename Vector>
  void append(const attribute_map& attributes, const std::string& name, std::vector<Vector>& list,
              Vector blank) const {
    const auto found = attributes.find(name);
    // An attribute that no primitive has had yet stays an empty list, which is how read_mesh later
    // sees that normals are missing.
    if (found == attributes.end() && list.empty()) {
      return;
    }
    // If 10 vertices had no colours and the next 4 do, this makes 14 entries: the first 10 stay
    // blank and the last 4 are filled below.
    list.resize(first + count, blank);
    if (found == attributes.end()) {
      return;
    }
    const std::vector<float> numbers = read_numbers(file, found->second);
    // The width comes from the data: 12 numbers for 4 vertices are 3 each. A colour of that width
    // keeps the blank's alpha, and components the vector has no room for are skipped.
    const std::size_t width = numbers.size() / count;
    const std::size_t kept = std::min<std::size_t>(width, Vector::length());
    for (std::size_t vertex = 0; vertex < count; ++vertex) {
      std::copy_n(numbers.data() + vertex * width, kept, &list[first + vertex].x);
    }
  }
};

void append_indices(const attribute_reader& vertices, int accessor, mesh& result) {
  std::vector<float> corners(vertices.count);
  if (accessor >= 0) {
    corners = read_numbers(vertices.file, accessor);
  } else {
    // Without an index accessor the vertices form triangles in the order they are stored.
    std::iota(corners.begin(), corners.end(), 0.0f);
  }
  const auto vertex_at = [&](std::size_t corner) {
    if (corners[corner] >= static_cast<float>(vertices.count)) {
      throw std::runtime_error{"a triangle names a vertex that is not there"};
    }
    // The file counts from the primitive's own first vertex, so corner value 2 in a primitive that
    // starts at 10 means vertex 12.
    return static_cast<std::uint32_t>(vertices.first + static_cast<std::size_t>(corners[corner]));
  };

  const auto first_index = static_cast<std::uint32_t>(result.indices.size());
  // One or two corners left over at the end make no triangle and are dropped. Adding to the
  // corner, rather than subtracting from the unsigned size, keeps an empty list from wrapping
  // round.
  for (std::size_t corner = 0; corner + 2 < corners.size(); corner += 3) {
    // Mirroring turns a triangle inside out; swapping two corners turns it back.
    result.add_triangle(vertex_at(corner), vertex_at(corner + 2), vertex_at(corner + 1));
  }
  result.submeshes.push_back(
      {first_index, static_cast<std::uint32_t>(result.indices.size()) - first_index});
}

void append_primitive(const tinygltf::Model& file, const tinygltf::Primitive& source,
                      mesh& result) {
  const attribute_map& attributes = source.attributes;
  // The start is read before the positions grow and then holds for each attribute. A primitive
  // without positions throws at the lookup.
  const attribute_reader vertices{file, result.positions.size(),
                                  file.accessors.at(attributes.at("POSITION")).count};
  // No vertices is refused as well, since append divides by the count.
  if (source.mode != TINYGLTF_MODE_TRIANGLES || vertices.count == 0) {
    throw std::runtime_error{"a primitive is not made of triangles"};
  }
  vertices.append(attributes, "POSITION", result.positions, vec3{0});
  vertices.append(attributes, "NORMAL", result.normals, axis_up);
  vertices.append(attributes, "TEXCOORD_0", result.uvs, vec2{0});
  vertices.append(attributes, "COLOR_0", result.colors, vec4{1});
  vertices.append(attributes, "JOINTS_0", result.bone_indices, glm::u16vec4{0});
  // In a mesh where only some primitives are skinned, the blanks tie the other vertices wholly to
  // bone 0.
  vertices.append(attributes, "WEIGHTS_0", result.bone_weights, vec4{1, 0, 0, 0});

  // Each primitive sets the list to its own number of targets, up to the limit; glTF requires the
  // primitives of a mesh to agree on it.
  result.morph_targets.resize(std::min(source.targets.size(), mesh::max_morph_targets));
  for (std::size_t index = 0; index < result.morph_targets.size(); ++index) {
    morph_target& target = result.morph_targets[index];
    vertices.append(source.targets[index], "POSITION", target.position_offsets, vec3{0});
    vertices.append(source.targets[index], "NORMAL", target.normal_offsets, vec3{0});
  }
  append_indices(vertices, source.indices, result);
}

void mirror(std::vector<vec3>& vectors) {
  for (vec3& vector : vectors) {
    vector = mirrored(vector);
  }
}

void name_morph_targets(const tinygltf::Value& extras, mesh& result) {
  if (!extras.Has("targetNames")) {
    return;
  }
  const tinygltf::Value& names = extras.Get("targetNames");
  // Names beyond the kept targets are ignored, and targets beyond the names stay unnamed.
  for (std::size_t index = 0; index < std::min(names.ArrayLen(), result.morph_targets.size());
       ++index) {
    result.morph_targets[index].name = names.Get(static_cast<int>(index)).Get<std::string>();
  }
}

std::vector<mat4> read_bind_poses(const tinygltf::Model& file, const tinygltf::Skin& skin) {
  constexpr std::size_t matrix_size = 16;
  std::vector<mat4> poses(skin.joints.size(), mat4{1});
  if (skin.inverseBindMatrices >= 0) {
    const std::vector<float> numbers = read_numbers(file, skin.inverseBindMatrices);
    for (std::size_t bone = 0; bone < std::min(poses.size(), numbers.size() / matrix_size);
         ++bone) {
      // The vertices are mirrored, so the matrices that carry them to their bones must be too.
      // Bones without a matrix in the file keep the identity.
      poses[bone] = mirrored(glm::make_mat4(&numbers[bone * matrix_size]));
    }
  }
  return poses;
}

}  // namespace

std::shared_ptr<const mesh> read_mesh(const tinygltf::Model& file, const tinygltf::Mesh& source,
                                      const tinygltf::Skin* skin) {
  auto result = std::make_shared<mesh>();
  for (const tinygltf::Primitive& primitive : source.primitives) {
    append_primitive(file, primitive, *result);
  }
  mirror(result->positions);
  mirror(result->normals);
  for (morph_target& target : result->morph_targets) {
    mirror(target.position_offsets);
    mirror(target.normal_offsets);
  }
  name_morph_targets(source.extras, *result);
  // These normals come from positions already mirrored and triangles already turned, so this has
  // to follow the mirroring, and the result must not be mirrored again.
  if (result->normals.empty()) {
    result->recalculate_normals();
  }
  if (skin != nullptr) {
    result->inverse_bind_poses = read_bind_poses(file, *skin);
  }
  result->commit();
  return result;
}

}  // namespace kelvara::engine::gltf
