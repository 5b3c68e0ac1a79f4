#pragma once

#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/draw_list.h"
#include "engine/ui/box.h"

namespace kelvara::engine::ui {

class atlas;

struct sink_vertex {
  vec2 position;  ///< In screen pixels.
  vec2 uv;
  engine::color color;
};

/// Clips triangles and appends them to a draw list, in as few batches as their order allows.
class triangle_sink {
 public:
  triangle_sink(draw_list& target, const atlas& pictures) : target_(target), atlas_(pictures) {}

  void use(const std::shared_ptr<const texture>& picture, bool is_atlas_page);
  /// Chooses a texture for flat colour, and returns where it is white.
  vec2 use_white();

  void add(std::span<const sink_vertex> vertices, std::span<const std::uint32_t> indices,
           const box& clip);
  /// A convex polygon.
  void add(std::span<const sink_vertex> corners, const box& clip);

 private:
  void append_fan(std::span<const sink_vertex> corners);
  std::uint32_t append_vertices(std::span<const sink_vertex> vertices);
  void append_index(std::uint32_t index);

  draw_list& target_;
  const atlas& atlas_;
  bool on_atlas_page_ = false;
};

}  // namespace kelvara::engine::ui
