#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/system.h"
#include "engine/render/texture.h"

namespace kelvara::engine {

struct draw_vertex {
  vec2 position;  // screen pixels from the bottom left
  vec2 uv;
  std::array<std::uint8_t, 4> rgba{};  // sRGB, straight alpha; multiplies the texture
};

/// A run of triangles with one texture. They are already clipped, and may wind either way.
struct draw_batch {
  std::shared_ptr<const engine::texture> texture;
  std::uint32_t first_index = 0;
  std::uint32_t index_count = 0;
};

/// Flat triangles to blend over the finished 3D picture, in order.
struct draw_list {
  std::vector<draw_vertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<draw_batch> batches;
};

/// Where the interface meets the renderer, which calls `paint` with an empty list for each frame
/// that it draws.
struct screen_layer : system {
  std::function<void(draw_list&)> paint;
};

}  // namespace kelvara::engine
