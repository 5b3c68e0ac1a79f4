#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/text/font.h"

namespace kelvara::engine::ui {

class sprite;

/// Where a glyph or a sprite can be sampled from.
struct atlas_region {
  std::shared_ptr<const texture> page;  ///< Null for a glyph with no ink.
  bool shared_page = false;             ///< False for a large picture with a texture to itself.
  vec2 uv_top_left;
  vec2 uv_bottom_right;
  ivec2 size;
  ivec2 bearing;  ///< Of a glyph: from the pen to the top left corner, y up.

  /// For a fraction across and up.
  vec2 uv_at(vec2 fraction) const {
    return glm::mix(uv_top_left, uv_bottom_right, vec2{fraction.x, 1 - fraction.y});
  }
};

/// Packs glyphs and small sprites into shared pages as they are first drawn, so that a whole screen
/// takes only a few batches.
class atlas {
 public:
  explicit atlas(ivec2 page_size = {2048, 1024}, bool mipmaps = false);

  const atlas_region& glyph(const font& face, const glyph_raster& raster);
  /// The sprite at the smallest of its halvings that still has `pixels` of detail.
  const atlas_region& picture(const sprite& source, vec2 pixels);

  /// Every page is plain white here, so that shapes can join the batch of any of them.
  vec2 white_uv() const;
  std::shared_ptr<const texture> first_page() const { return pages_.front(); }
  std::size_t page_count() const { return pages_.size(); }

 private:
  /// A line of a page, filled from the left with pictures of about one height.
  struct shelf {
    std::shared_ptr<texture> page;
    ivec2 next;
    int height = 0;
  };

  void add_page();
  shelf& shelf_for(ivec2 size);
  atlas_region store(texture picture);

  ivec2 page_size_;
  bool mipmaps_;
  std::vector<std::shared_ptr<texture>> pages_;
  std::vector<shelf> shelves_;
  int free_top_ = 0;  ///< Of the last page.
  std::map<std::pair<const font*, glyph_raster>, atlas_region> glyphs_;
  std::map<std::pair<const sprite*, int>, atlas_region> pictures_;
};

}  // namespace kelvara::engine::ui
