/*
 * Draws a tinted sprite, a run-time texture or, with neither, a tinted background shape. Painting
 * chooses the source first: a texture wins over a sprite and is drawn whole, whatever the fill or
 * fit. A sprite is then painted as a sector, as nine slices, cropped to cover, or plainly.
 * Measuring looks at the sprite alone, so a texture by itself asks for no room.
 */
#include "engine/ui/widgets/image.h"

#include <array>
#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/paint/painter.h"

namespace kelvara::engine::ui {
namespace {

/// Where a ray from the middle of a box leaves it, the box being taken as a square.
vec2 on_rim(const box& area, float degrees) {
  // Dividing by the larger component pushes the point out to the rim: 0 degrees gives (0.5, 1),
  // the middle of the top, and 45 degrees gives (1, 1), a corner.
  const vec2 direction = dial_direction(degrees);
  return area.at(0.5f + direction / std::max(std::abs(direction.x), std::abs(direction.y)) / 2.0f);
}

const sprite* sprite_named(std::string_view name) {
  const sprite* found = find_sprite(name);
  if (found == nullptr && !name.empty()) {
    log::error("Sprite {} DNE.", name);
  }
  return found;
}

}  // namespace

image::image(std::string_view sprite_name) : sprite_(sprite_named(sprite_name)) {}

image& image::set_sprite(const ui::sprite* picture) {
  if (picture != sprite_) {
    sprite_ = picture;
    invalidate_layout();
  }
  return *this;
}

image& image::set_sprite(std::string_view name) {
  return set_sprite(sprite_named(name));
}

image& image::fills(fill_from origin, float start_degrees) {
  fill_start_ = start_degrees;
  return set(fill_from_, origin);
}

vec2 image::content_size(float width) {
  if (sprite_ == nullptr) {
    return {};
  }
  // Given one side, the other keeps the picture's proportions.
  const vec2 natural = sprite_->size();
  if (borders_ || fit_ == picture_fit::stretch) {
    return natural;
  }
  // A side of zero or more counts as given. Height is tested first, so it decides when both are
  // given.
  if (const float height = place().size.y; height >= 0) {
    return natural * (height / natural.y);
  }
  // With no side given, a picture only shrinks: 200 by 100 offered a width of 150 becomes 150 by
  // 75, but offered 300 it stays as it is.
  const bool follows_width = place().size.x >= 0 || width < natural.x;
  return follows_width ? natural * (width / natural.x) : natural;
}

bool image::radial() const {
  return fill_from_ == fill_from::clockwise || fill_from_ == fill_from::anticlockwise;
}

box image::filled_part(const box& area) const {
  switch (fill_from_) {
    case fill_from::left:
      return {area.min, area.at({fill_amount_, 1})};
    case fill_from::right:
      return {area.at({1 - fill_amount_, 0}), area.max};
    case fill_from::bottom:
      return {area.min, area.at({1, fill_amount_})};
    case fill_from::top:
      return {area.at({0, 1 - fill_amount_}), area.max};
    default:
      return area;
  }
}

void image::paint(painter& brush, const box& area) {
  if (sprite_ == nullptr && texture_ == nullptr) {
    // Tinted before the background is painted, so the shape takes the colour. With a picture the
    // order is reversed, and the background keeps its own colours.
    brush.tint = brush.tint * color_;
    element::paint(brush, filled_part(area));
    return;
  }
  element::paint(brush, area);
  brush.tint = brush.tint * color_;
  const box inside = area.inset(arranging().padding);
  if (texture_ != nullptr) {
    brush.picture(texture_, inside);
  } else if (fill_amount_ > 0 && !inside.empty()) {
    paint_sprite(brush, inside);
  }
}

void image::paint_sprite(painter& brush, const box& area) const {
  const vec2 ratio = area.size() / sprite_->size();
  const bool contained = fit_ == picture_fit::contain && !borders_;
  const box shown =
      contained ? box::around(area.center(), sprite_->size() * std::min(ratio.x, ratio.y)) : area;
  // This has to come before the clipping below, because `filled_part` gives the whole box for a
  // radial fill.
  if (fill_amount_ < 1 && radial()) {
    paint_sector(brush, shown);
    return;
  }
  // Clipping, rather than scaling, keeps the picture still while the fill grows.
  painter part = fill_amount_ < 1 ? brush.clipped_to(filled_part(shown)) : brush;
  if (borders_) {
    paint_sliced(part, shown);
  } else if (fit_ == picture_fit::cover) {
    // For a 200 by 100 sprite in a 100 by 100 box the ratios are 0.5 and 1, so the middle half of
    // its width is shown at full height.
    part.picture(*sprite_, shown, box::around(anchor::center, ratio / std::max(ratio.x, ratio.y)));
  } else {
    part.picture(*sprite_, shown);
  }
}

void image::paint_sliced(painter& brush, const box& area) const {
  const box whole{{0, 0}, sprite_->size()};
  const box middle = area.inset(*borders_);
  const box source_middle = whole.inset(*borders_);
  // The same four cuts twice: in the box, and as fractions of the picture. Borders keep their size
  // in the box while the middle takes the rest.
  const std::array cuts{area.min, middle.min, middle.max, area.max};
  const std::array crops{vec2{0, 0}, whole.fraction_of(source_middle.min),
                         whole.fraction_of(source_middle.max), vec2{1, 1}};
  for (std::size_t y = 0; y < 3; ++y) {
    for (std::size_t x = 0; x < 3; ++x) {
      // Each piece is the whole picture, scaled to suit, with all but that piece cut away.
      const box piece{{cuts[x].x, cuts[y].y}, {cuts[x + 1].x, cuts[y + 1].y}};
      const box crop{{crops[x].x, crops[y].y}, {crops[x + 1].x, crops[y + 1].y}};
      // A border of zero makes empty pieces. Skipping them also avoids dividing by an empty crop.
      if (!piece.empty() && !crop.empty()) {
        // A piece 10 wide that shows the last tenth of the picture needs the whole to be 100 wide,
        // starting 90 to the left of the piece.
        const vec2 size = piece.size() / crop.size();
        const vec2 corner = piece.min - size * crop.min;
        brush.picture_part(*sprite_, {corner, corner + size}, piece.corners());
      }
    }
  }
}

// Builds the sector from triangles around the centre, split at the box's corners, since an edge
// that spanned a corner would cut it off.
void image::paint_sector(painter& brush, const box& area) const {
  constexpr float first_corner = 45;
  constexpr float between_corners = 90;
  const float sweep = 360 * fill_amount_;
  // An anticlockwise fill ends at the start angle, so the loop can count upwards either way.
  const float from = fill_from_ == fill_from::clockwise ? fill_start_ : fill_start_ - sweep;
  const float to = from + sweep;
  for (float angle = from; angle < to;) {
    // The small addition stops an angle that rounding left just short of a corner from finding
    // that corner again. A quarter fill from 0 gives two triangles, 0 to 45 and 45 to 90.
    const float corners_passed = std::floor((angle - first_corner) / between_corners + 1e-4f);
    const float next = std::min(first_corner + (corners_passed + 1) * between_corners, to);
    brush.picture_part(*sprite_, area,
                       std::array{area.center(), on_rim(area, angle), on_rim(area, next)});
    angle = next;
  }
}

}  // namespace kelvara::engine::ui
