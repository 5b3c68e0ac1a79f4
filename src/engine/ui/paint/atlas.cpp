/*
 * Copies glyphs and sprites into texture pages and remembers where each one went. glyph() and
 * picture() look in their maps first and make pixels only for a new key; store() then pads them
 * and pastes them where shelf_for() finds room. Entries are only added and map nodes do not move,
 * so a returned reference lasts as long as the atlas. Keys hold addresses, so a font or sprite has
 * to stay where it is.
 */
#include "engine/ui/paint/atlas.h"

#include <algorithm>

#include "engine/ui/paint/pixels.h"
#include "engine/ui/sprite.h"

namespace kelvara::engine::ui {
namespace {

constexpr int white_patch = 4;
constexpr int largest_shared = 320;
constexpr int shelf_step = 8;
/// A picture may be enlarged this much before the next larger halving is used.
constexpr float softest_enlargement = 1.05f;

}  // namespace

atlas::atlas(ivec2 page_size, bool mipmaps) : page_size_(page_size), mipmaps_(mipmaps) {
  add_page();
}

vec2 atlas::white_uv() const {
  return vec2{white_patch} / 2.0f / vec2(page_size_);
}

void atlas::add_page() {
  const auto& page = pages_.emplace_back(std::make_shared<texture>(white_picture(page_size_, 0)));
  page->mipmaps = mipmaps_;
  paste(white_picture(ivec2{white_patch}, 255), *page, {0, 0});
  // Shelves start past the white patch, which takes up rows 0 to 3.
  free_top_ = shelf_step;
}

atlas::shelf& atlas::shelf_for(ivec2 size) {
  // Rounds up to a multiple of 8, so that pictures 17 to 24 pixels high share shelves.
  const int height = (size.y + shelf_step - 1) / shelf_step * shelf_step;
  const auto fitting = std::ranges::find_if(shelves_, [&](const shelf& candidate) {
    return candidate.height == height && candidate.next.x + size.x <= page_size_.x;
  });
  if (fitting != shelves_.end()) {
    return *fitting;
  }
  if (free_top_ + height > page_size_.y) {
    add_page();
  }
  free_top_ += height;
  // The reference points into a vector, so it lasts only until the next shelf is added.
  return shelves_.emplace_back(shelf{pages_.back(), {0, free_top_ - height}, height});
}

atlas_region atlas::store(texture picture) {
  const ivec2 size{picture.width, picture.height};
  if (std::max(size.x, size.y) > largest_shared) {
    return {.page = std::make_shared<texture>(std::move(picture)),
            .uv_bottom_right = {1, 1},
            .size = size};
  }
  // The repeated edge keeps the filter from reaching a neighbour.
  const texture padded = with_repeated_edge(picture);
  shelf& place = shelf_for({padded.width, padded.height});
  // Steps over the padding, so that the region covers the picture alone.
  const ivec2 corner = place.next + 1;
  paste(padded, *place.page, place.next);
  place.next.x += padded.width;
  ++place.page->version;
  return {.page = place.page,
          .shared_page = true,
          .uv_top_left = vec2(corner) / vec2(page_size_),
          .uv_bottom_right = vec2(corner + size) / vec2(page_size_),
          .size = size};
}

const atlas_region& atlas::glyph(const font& face, const glyph_raster& raster) {
  const auto [entry, added] = glyphs_.try_emplace({&face, raster});
  if (added) {
    const glyph_bitmap bitmap = face.rasterize(raster);
    // A glyph without ink keeps its empty entry, and so is not rasterized again.
    if (!bitmap.coverage.empty()) {
      // Smaller mipmaps blur further, and need a wider clear border.
      const int border = mipmaps_ ? 4 : 1;
      entry->second = store(picture_of_coverage(bitmap.coverage, bitmap.size, border));
      entry->second.bearing = bitmap.bearing + ivec2{-border, border};
    }
  }
  return entry->second;
}

const atlas_region& atlas::picture(const sprite& source, vec2 pixels) {
  const vec2 surplus = vec2(source.pixel_size()) * softest_enlargement / glm::max(pixels, 1.0f);
  // A sprite of 400 pixels shown at 104 has a surplus of 4.04, so two halvings leave 100. Shown at
  // 110 it has 3.82, and one halving leaves 200. The axis with less surplus decides, and an
  // enlarged sprite is not halved.
  const int halvings = std::max(std::ilogb(std::min(surplus.x, surplus.y)), 0);
  const auto [entry, added] = pictures_.try_emplace({&source, halvings});
  if (added) {
    texture level = source.load();
    for (int i = 0; i < halvings; ++i) {
      level = halved(level);
    }
    spread_color(level);
    entry->second = store(std::move(level));
  }
  return entry->second;
}

}  // namespace kelvara::engine::ui
