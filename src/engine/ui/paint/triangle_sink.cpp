/*
 * Turns polygons and meshes into vertices, indices and batches of a draw list. A caller first
 * chooses a texture through use or use_white, because indices are counted on the last batch, and
 * then adds shapes. Each shape is compared with the clip by its bounding box: it is dropped,
 * appended whole, or cut along the four sides and appended as a fan.
 */
#include "engine/ui/paint/triangle_sink.h"

#include <algorithm>
#include <array>

#include "engine/ui/paint/atlas.h"

namespace kelvara::engine::ui {
namespace {

enum class overlap { outside, partly, inside };

// Judges by the bounding box alone, so a slanted shape may count as partly inside and still be cut
// away to nothing.
overlap classify(std::span<const sink_vertex> vertices, const box& clip) {
  if (vertices.empty() || clip.empty()) {
    return overlap::outside;
  }
  box extent{vertices.front().position, vertices.front().position};
  for (const sink_vertex& vertex : vertices) {
    extent = {glm::min(extent.min, vertex.position), glm::max(extent.max, vertex.position)};
  }
  const box common = extent.overlap(clip);
  if (common.empty()) {
    return overlap::outside;
  }
  return common == extent ? overlap::inside : overlap::partly;
}

/// Keeps the part of a polygon where `(position[axis] - limit) * side` is not negative.
std::vector<sink_vertex> cut(const std::vector<sink_vertex>& polygon, int axis, float limit,
                             float side) {
  std::vector<sink_vertex> kept;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const sink_vertex& from = polygon[i];
    const sink_vertex& to = polygon[(i + 1) % polygon.size()];
    const float from_depth = (from.position[axis] - limit) * side;
    const float to_depth = (to.position[axis] - limit) * side;
    if (from_depth >= 0) {
      kept.push_back(from);
    }
    if ((from_depth >= 0) != (to_depth >= 0)) {
      // From x = 2 to x = 10 with a limit of 4 and a side of 1, the depths are -2 and 6, the share
      // is 0.25 and the new corner lies at 4. The depths differ in sign here, so the divisor is
      // not zero.
      const float share = from_depth / (from_depth - to_depth);
      kept.push_back({lerp(from.position, to.position, share), lerp(from.uv, to.uv, share),
                      lerp(from.color, to.color, share)});
    }
  }
  return kept;
}

std::uint8_t to_byte(float channel) {
  return static_cast<std::uint8_t>(std::lrint(clamp01(channel) * 255));
}

}  // namespace

void triangle_sink::use(const std::shared_ptr<const texture>& picture, bool is_atlas_page) {
  on_atlas_page_ = is_atlas_page;
  auto& batches = target_.batches;
  // Dropping an unused batch first lets the one before it continue if it has the same texture.
  if (!batches.empty() && batches.back().index_count == 0) {
    batches.pop_back();
  }
  if (batches.empty() || batches.back().texture != picture) {
    batches.push_back({picture, static_cast<std::uint32_t>(target_.indices.size()), 0});
  }
}

// Stays on whichever atlas page is in use, which avoids a new batch; this relies on white lying at
// the same place on every page.
vec2 triangle_sink::use_white() {
  if (!on_atlas_page_) {
    use(atlas_.first_page(), true);
  }
  return atlas_.white_uv();
}

void triangle_sink::add(std::span<const sink_vertex> vertices,
                        std::span<const std::uint32_t> indices, const box& clip) {
  const overlap where = classify(vertices, clip);
  if (where == overlap::inside) {
    const std::uint32_t first = append_vertices(vertices);
    for (const std::uint32_t index : indices) {
      append_index(first + index);
    }
  }
  // Each triangle is judged and cut on its own, so the vertices are no longer shared. The indices
  // must come in threes.
  for (std::size_t i = 0; where == overlap::partly && i < indices.size(); i += 3) {
    add(std::array{vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]}, clip);
  }
}

void triangle_sink::add(std::span<const sink_vertex> corners, const box& clip) {
  const overlap where = classify(corners, clip);
  if (where == overlap::inside) {
    append_fan(corners);
  } else if (where == overlap::partly) {
    std::vector<sink_vertex> polygon(corners.begin(), corners.end());
    for (const int axis : {0, 1}) {
      // Each cut works on what the last one left; an emptied polygon stays empty and adds no
      // triangles.
      polygon = cut(cut(polygon, axis, clip.min[axis], 1), axis, clip.max[axis], -1);
    }
    append_fan(polygon);
  }
}

// Four corners give the triangles 0, 1, 2 and 0, 2, 3, which cover the shape only if it is convex.
void triangle_sink::append_fan(std::span<const sink_vertex> corners) {
  const std::uint32_t first = append_vertices(corners);
  for (std::uint32_t i = 2; i < corners.size(); ++i) {
    append_index(first);
    append_index(first + i - 1);
    append_index(first + i);
  }
}

std::uint32_t triangle_sink::append_vertices(std::span<const sink_vertex> vertices) {
  const auto first = static_cast<std::uint32_t>(target_.vertices.size());
  for (const auto& [position, uv, ink] : vertices) {
    target_.vertices.push_back(
        {position, uv, {to_byte(ink.r), to_byte(ink.g), to_byte(ink.b), to_byte(ink.a)}});
  }
  return first;
}

void triangle_sink::append_index(std::uint32_t index) {
  target_.indices.push_back(index);
  ++target_.batches.back().index_count;
}

}  // namespace kelvara::engine::ui
