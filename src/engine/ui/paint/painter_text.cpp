// The painter's text. Glyphs are rasterised at the size that they have on the screen and laid on
// whole pixels, which is what keeps them crisp in a window of any size.

#include <array>
#include <cmath>

#include "engine/ui/paint/atlas.h"
#include "engine/ui/paint/painter.h"
#include "engine/ui/paint/triangle_sink.h"

namespace kelvara::engine::ui {
namespace {

/// Small text is spaced to a third of a pixel; from this size on a whole one does.
constexpr float small_text = 40;
constexpr float pen_steps = 3;
/// Larger text is drawn from a few sizes and stretched, so that a zoom cannot flood the atlas.
constexpr float huge_text = 144;
constexpr float largest_raster = 256;

float raster_size(float pixels) {
  if (pixels > huge_text) {
    return std::min(std::exp2(std::ceil(std::log2(pixels) * 2) / 2), largest_raster);
  }
  return pixels < small_text ? std::max(std::round(pixels * 2) / 2, 1.0f) : std::round(pixels);
}

bool keeps_pixel_grid(const affine& transform) {
  const glm::mat2& basis = transform.basis;
  return transform.upright() && basis[0].x > 0 && std::abs(basis[0].x - basis[1].y) < 1e-3f;
}

}  // namespace

void painter::glyphs(const text_layout& laid_out, vec2 top_left, float grow, color ink,
                     bool use_tags) {
  const float scale = transform.scale();
  for (const placed_glyph& glyph : laid_out.glyphs) {
    const float pixels = glyph.size * scale;
    glyph_raster raster{.index = glyph.index, .size = raster_size(pixels), .slant = glyph.slant};
    raster.grow = std::round(grow * raster.size / glyph.size * 2) / 2;

    affine bitmap_to_screen{transform.basis * (glyph.size / raster.size),
                            transform.apply(top_left + glyph.pen)};
    if (keeps_pixel_grid(transform) && pixels <= huge_text) {
      const vec2 pen = bitmap_to_screen.origin;
      const float steps = pixels < small_text ? pen_steps : 1;
      const float x = std::round(pen.x * steps);
      const float whole = std::floor(x / steps);
      raster.shift_x = (x - whole * steps) / steps;
      bitmap_to_screen = {.origin = {whole, std::round(pen.y)}};
    }

    const atlas_region& region = atlas_->glyph(*glyph.face, raster);
    if (region.page == nullptr) {
      continue;
    }
    const box bitmap{vec2(region.bearing.x, region.bearing.y - region.size.y),
                     vec2(region.bearing.x + region.size.x, region.bearing.y)};
    const color shade = (use_tags ? glyph.color.value_or(ink) : ink) * tint;
    const auto corner = [&](vec2 point) {
      return sink_vertex{bitmap_to_screen.apply(bitmap.at(point)), region.uv_at(point), shade};
    };
    sink_->use(region.page, region.shared_page);
    sink_->add(std::array{corner(anchor::bottom_left), corner(anchor::bottom_right),
                          corner(anchor::top_right), corner(anchor::top_left)},
               clip);
  }
}

void painter::text(const text_layout& laid_out, vec2 top_left, const text_style& style) {
  // Fading the text's colour fades what is drawn around it too.
  const auto faded = [&style](color ink) { return ink.with_alpha(ink.a * style.color.a); };
  if (style.shadow_color.a > 0) {
    glyphs(laid_out, top_left + style.shadow_offset, style.outline_width, faded(style.shadow_color),
           false);
  }
  if (style.outline_width > 0) {
    glyphs(laid_out, top_left, style.outline_width, faded(style.outline_color), false);
  }
  glyphs(laid_out, top_left, 0, style.color, true);
}

void painter::text(std::string_view words, vec2 point, const text_style& style, vec2 pivot) {
  const text_layout laid_out = text_block(words, style, markup::rich).lay_out();
  text(laid_out, point + laid_out.size * (anchor::top_left - pivot), style);
}

}  // namespace kelvara::engine::ui
