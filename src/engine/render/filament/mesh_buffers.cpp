/*
 * Turns a scene mesh into Filament vertex and index buffers. `update` stops early on a known
 * revision; otherwise it settles the layout, makes room if needed and uploads everything.
 * `allocate_vertices` declares the vertex streams and `upload_vertices` fills them, and both must
 * walk them in the same order: the base stream, the skin stream if there is one, then one stream
 * for each morph target. `layout_` keeps the two in step. Positions and normals are mirrored on
 * the way, which is why `upload_indices` has to reverse the triangles.
 */
#include "engine/render/filament/mesh_buffers.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/filament/convert.h"
#include "engine/render/revision.h"

namespace kelvara::engine::gpu {
namespace {

using filament::VertexAttribute;
using element = filament::VertexBuffer::AttributeType;

// In game space, since `tangent_frame` mirrors it like a normal from the mesh.
constexpr vec3 default_normal{0.0f, 1.0f, 0.0f};

struct base_vertex {
  vec3 position;
  vec4 frame;
  vec2 uv;
  vec4 color;
};

struct skin_vertex {
  glm::u16vec4 bones;
  vec4 weights;
};

struct morph_vertex {
  vec4 offset;
  vec4 frame;
};

// The number of positions sets the length of every stream. A list that is empty or too short is
// filled up with the fallback, and entries beyond the last position are ignored.
template <typename T>
T value_or(const std::vector<T>& list, std::size_t index, T fallback) {
  return index < list.size() ? list[index] : fallback;
}

// Filament takes a normal as the rotation that carries +z onto it.
vec4 tangent_frame(vec3 game_normal) {
  const vec3 normal = mirrored(game_normal);
  // The first three parts are the cross product of +z and the normal, and the last is the length
  // plus the dot product, which makes a quaternion of half the angle once scaled to length 1. The
  // normal itself may have any length. For (0, 1, 0) this gives (-1, 0, 0, 1), scaled to about
  // (-0.71, 0, 0, 0.71): a quarter turn that takes +z to +y.
  const vec4 rotation{-normal.y, normal.x, 0.0f, glm::length(normal) + normal.z};
  const float length = glm::length(rotation);
  // All four parts vanish for a normal along -z, where any half turn about an axis across z will
  // do, so the one about x is used. A zero normal ends up here too instead of dividing by zero.
  return length > 1e-5f ? rotation / length : vec4{1.0f, 0.0f, 0.0f, 0.0f};
}

std::vector<base_vertex> base_stream(const mesh& source) {
  std::vector<base_vertex> stream(source.positions.size());
  for (std::size_t index = 0; index < stream.size(); ++index) {
    stream[index] = {mirrored(source.positions[index]),
                     tangent_frame(value_or(source.normals, index, default_normal)),
                     value_or(source.uvs, index, vec2{0.0f}),
                     value_or(source.colors, index, vec4{1.0f})};
  }
  return stream;
}

std::vector<skin_vertex> skin_stream(const mesh& source) {
  std::vector<skin_vertex> stream(source.positions.size());
  for (std::size_t index = 0; index < stream.size(); ++index) {
    // A vertex without skin data follows bone 0 with full weight.
    stream[index] = {value_or(source.bone_indices, index, glm::u16vec4{0}),
                     value_or(source.bone_weights, index, vec4{1.0f, 0.0f, 0.0f, 0.0f})};
  }
  return stream;
}

std::vector<morph_vertex> morph_stream(const mesh& source, const morph_target& target) {
  constexpr vec3 none{0.0f};
  std::vector<morph_vertex> stream(source.positions.size());
  for (std::size_t index = 0; index < stream.size(); ++index) {
    // Position and normal are treated differently: the position stays an offset, but the frame is
    // a whole rotation and so needs the morphed normal, not the difference. A target without
    // normal offsets repeats the base frame.
    const vec3 normal = value_or(source.normals, index, default_normal) +
                        value_or(target.normal_offsets, index, none);
    stream[index] = {vec4{mirrored(value_or(target.position_offsets, index, none)), 0.0f},
                     tangent_frame(normal)};
  }
  return stream;
}

// A buffer that has been outgrown once will probably be again, so it gets room to spare.
std::size_t capacity_for(std::size_t count, bool regrown) {
  // A first mesh of 100 vertices gets exactly 100; if 150 come next, the new buffer holds 300.
  return regrown ? count * 2 : count;
}

}  // namespace

void mesh_buffers::update(const mesh& source) {
  if (source.revision() == revision_) {
    return;
  }
  revision_ = source.revision();
  upload_ = next_revision();

  // Targets beyond the maximum are dropped here, and the later loops count by `layout_`, not by
  // the mesh's own list.
  const layout wanted{source.skinned(),
                      std::min(source.morph_targets.size(), mesh::max_morph_targets)};
  // A buffer's attributes are fixed when it is built, so another layout needs a new buffer even if
  // the vertices would fit. A smaller mesh of the same layout keeps the larger buffer.
  if (!vertices_ || wanted != layout_ || vertices_->getVertexCount() < source.positions.size()) {
    layout_ = wanted;
    allocate_vertices(capacity_for(source.positions.size(), vertices_ != nullptr));
  }
  upload_vertices(source);
  upload_indices(source);
}

void mesh_buffers::allocate_vertices(std::size_t count) {
  filament::VertexBuffer::Builder builder;
  std::uint8_t stream = 0;
  // `stream` is captured by reference, so each increment below sends the attributes declared after
  // it to the next buffer.
  const auto declare = [&](int attribute, element type, std::size_t offset, std::size_t stride) {
    builder.attribute(static_cast<VertexAttribute>(attribute), stream, type,
                      static_cast<std::uint32_t>(offset), static_cast<std::uint8_t>(stride));
  };

  constexpr std::size_t base = sizeof(base_vertex);
  declare(VertexAttribute::POSITION, element::FLOAT3, offsetof(base_vertex, position), base);
  declare(VertexAttribute::TANGENTS, element::FLOAT4, offsetof(base_vertex, frame), base);
  declare(VertexAttribute::UV0, element::FLOAT2, offsetof(base_vertex, uv), base);
  declare(VertexAttribute::COLOR, element::FLOAT4, offsetof(base_vertex, color), base);
  ++stream;
  if (layout_.skinned) {
    constexpr std::size_t skin = sizeof(skin_vertex);
    declare(VertexAttribute::BONE_INDICES, element::USHORT4, offsetof(skin_vertex, bones), skin);
    declare(VertexAttribute::BONE_WEIGHTS, element::FLOAT4, offsetof(skin_vertex, weights), skin);
    ++stream;
  }
  for (int target = 0; target < static_cast<int>(layout_.morph_targets); ++target) {
    // The sums rely on Filament numbering the morph attributes one after another.
    declare(VertexAttribute::MORPH_POSITION_0 + target, element::FLOAT4,
            offsetof(morph_vertex, offset), sizeof(morph_vertex));
    declare(VertexAttribute::MORPH_TANGENTS_0 + target, element::FLOAT4,
            offsetof(morph_vertex, frame), sizeof(morph_vertex));
    ++stream;
  }
  // By now `stream` has counted the buffers: a skinned mesh with two morph targets has 1 + 1 + 2 =
  // 4.
  builder.bufferCount(stream).vertexCount(static_cast<std::uint32_t>(count));
  vertices_ = own(engine_, builder.build(engine_));
}

void mesh_buffers::upload_vertices(const mesh& source) {
  std::uint8_t stream = 0;
  vertices_->setBufferAt(engine_, stream++, hand_over(base_stream(source)));
  if (layout_.skinned) {
    vertices_->setBufferAt(engine_, stream++, hand_over(skin_stream(source)));
  }
  for (std::size_t target = 0; target < layout_.morph_targets; ++target) {
    vertices_->setBufferAt(engine_, stream++,
                           hand_over(morph_stream(source, source.morph_targets[target])));
  }
}

void mesh_buffers::upload_indices(const mesh& source) {
  // The index count of the buffer is its capacity. After a smaller mesh it exceeds what was
  // uploaded, so it does not say how many indices to draw.
  if (!indices_ || indices_->getIndexCount() < source.indices.size()) {
    const std::size_t capacity = capacity_for(source.indices.size(), indices_ != nullptr);
    indices_ = own(engine_, filament::IndexBuffer::Builder()
                                .indexCount(static_cast<std::uint32_t>(capacity))
                                .bufferType(filament::IndexBuffer::IndexType::UINT)
                                .build(engine_));
  }
  // Mirroring turns every triangle inside out; swapping two corners turns it back.
  std::vector<std::uint32_t> indices = source.indices;
  // Corners (0, 1, 2) become (0, 2, 1). Adding to `first` instead of subtracting from the size
  // keeps an empty list from wrapping round, and one or two leftover indices stay as they are.
  for (std::size_t first = 0; first + 2 < indices.size(); first += 3) {
    std::swap(indices[first + 1], indices[first + 2]);
  }
  indices_->setBuffer(engine_, hand_over(std::move(indices)));
}

}  // namespace kelvara::engine::gpu
