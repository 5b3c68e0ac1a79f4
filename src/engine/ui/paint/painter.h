#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "engine/ui/affine.h"
#include "engine/ui/paint/contour.h"
#include "engine/ui/paint/shape_style.h"
#include "engine/ui/text/text_block.h"

namespace kelvara::engine {
struct texture;
}

namespace kelvara::engine::ui {

class atlas;
class sprite;
class triangle_sink;

/// Draws smooth shapes, pictures and text in an element's own coordinates, y up. Angles are as on a
/// dial: degrees clockwise from straight up. A painter is a small value: copy it to change it.
class painter {
 public:
  painter(triangle_sink& sink, atlas& pictures, const box& screen);

  affine transform;
  box clip;  ///< In screen pixels.
  color tint = colors::white;

  /// A painter that draws nothing outside `area` either.
  painter clipped_to(const box& area) const;
  /// The length of one screen pixel.
  float pixel() const { return 1 / transform.scale(); }

  void shape(const box& area, const shape_style& style);
  void rectangle(const box& area, color fill);
  void circle(vec2 center, float radius, color fill);
  /// `radius` is to the middle of the stroke.
  void arc(vec2 center, float radius, float from_degrees, float to_degrees, float width, color ink);
  void line(vec2 from, vec2 to, float width, color ink);
  void polyline(std::span<const vec2> points, float width, color ink);
  /// The polygon must be convex.
  void polygon(std::span<const vec2> corners, color fill, float corner_radius = 0);
  /// A hard-edged convex polygon that blends the colours of its corners.
  void blend(std::span<const vec2> corners, std::span<const color> corner_colors);

  /// Shows the part `crop` (fractions of the picture, y up) in `area`.
  void picture(const sprite& source, const box& area, const box& crop = {{0, 0}, {1, 1}});
  void picture(const std::shared_ptr<const texture>& source, const box& area);
  /// Shows only what lies in a convex polygon within `area`.
  void picture_part(const sprite& source, const box& area, std::span<const vec2> corners);

  void text(const text_layout& laid_out, vec2 top_left, const text_style& style);
  /// Puts the point `pivot` of the text's box at `point`. Shapes the text on every call.
  void text(std::string_view words, vec2 point, const text_style& style,
            vec2 pivot = anchor::center);

 private:
  /// One outline in a nest of them: how far out it lies, and how much of the ink it has.
  struct contour_step {
    float offset = 0;
    float alpha = 1;
  };
  using ink_at = std::function<color(vec2)>;

  void bands(const contour& path, std::span<const contour_step> steps, const ink_at& ink,
             bool closed, bool solid);
  void fill(const contour& path, const ink_at& ink);
  void stroke(const contour& path, float from, float to, color ink, bool closed);
  void glyphs(const text_layout& laid_out, vec2 top_left, float grow, color ink, bool use_tags);
  box snapped(const box& area) const;

  triangle_sink* sink_;
  atlas* atlas_;
};

}  // namespace kelvara::engine::ui
