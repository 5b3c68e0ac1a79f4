#include "engine/render/screen_cover.h"

#include <algorithm>
#include <array>
#include <bit>

namespace kelvara::engine {
namespace {

constexpr std::uint8_t full_alpha = 255;
constexpr std::size_t bytes_per_pixel = 4;
constexpr std::size_t quad_indices = 6;

bool every_alpha_full(const texture& picture) {
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.pixels.size() != bytes_per_pixel * picture.width * picture.height) {
    return false;
  }
  for (std::size_t alpha = 3; alpha < picture.pixels.size(); alpha += bytes_per_pixel) {
    if (picture.pixels[alpha] != full_alpha) {
      return false;
    }
  }
  return true;
}

// Corners counted round the rectangle, so that opposite ones differ by two.
std::optional<int> corner_of(vec2 point, vec2 low, vec2 high) {
  const std::array corners{low, vec2{high.x, low.y}, high, vec2{low.x, high.y}};
  const auto found = std::ranges::find(corners, point);
  return found == corners.end() ? std::nullopt
                                : std::optional{static_cast<int>(found - corners.begin())};
}

// Two triangles on the corners of a rectangle fill it when each leaves out a corner that the
// other one keeps across the diagonal; any other pair overlaps and leaves a gap.
bool is_screen_quad(const draw_list& list, const draw_batch& batch, vec2 screen_size) {
  if (batch.index_count != quad_indices) {
    return false;
  }
  vec2 low{list.vertices[list.indices[batch.first_index]].position};
  vec2 high = low;
  for (std::uint32_t index = 0; index < quad_indices; ++index) {
    const draw_vertex& corner = list.vertices[list.indices[batch.first_index + index]];
    if (corner.rgba[3] != full_alpha) {
      return false;
    }
    low = glm::min(low, corner.position);
    high = glm::max(high, corner.position);
  }
  if (low.x > 0 || low.y > 0 || high.x < screen_size.x || high.y < screen_size.y) {
    return false;
  }

  std::array<int, 2> left_out{};
  for (std::size_t triangle = 0; triangle < 2; ++triangle) {
    int kept = 0;
    for (std::uint32_t index = 0; index < 3; ++index) {
      const vec2 point =
          list.vertices[list.indices[batch.first_index + triangle * 3 + index]].position;
      const std::optional<int> corner = corner_of(point, low, high);
      if (!corner || (kept >> *corner & 1) != 0) {
        return false;
      }
      kept |= 1 << *corner;
    }
    // Three of four corners are kept: the missing one is the lowest clear bit.
    left_out.at(triangle) = std::countr_one(static_cast<unsigned>(kept));
  }
  return (left_out[0] + 2) % 4 == left_out[1];
}

}  // namespace

std::optional<std::size_t> screen_cover::last_covering(const draw_list& list, vec2 screen_size) {
  for (std::size_t index = list.batches.size(); index-- > 0;) {
    const draw_batch& batch = list.batches[index];
    if (is_screen_quad(list, batch, screen_size) && is_opaque(batch.texture)) {
      return index;
    }
  }
  return std::nullopt;
}

bool screen_cover::is_opaque(const std::shared_ptr<const texture>& picture) {
  std::erase_if(seen_, [](const auto& entry) { return entry.second.picture.expired(); });
  // The renderer shows no picture as plain white.
  if (!picture) {
    return true;
  }
  seen& known = seen_[picture.get()];
  if (known.picture.expired() || known.version != picture->version) {
    known = {picture, picture->version, every_alpha_full(*picture)};
  }
  return known.opaque;
}

}  // namespace kelvara::engine
