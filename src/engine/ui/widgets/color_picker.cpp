/*
 * Lets the user pick a colour from a field of saturation and brightness above a strip of hues. The
 * hue and shade are stored beside the colour, because greys have no hue and black has no
 * saturation to recover. Picking goes from position to hue or shade to colour, while set_color
 * works the other way round.
 */
#include "engine/ui/widgets/color_picker.h"

#include <array>
#include <cmath>

#include "engine/ui/paint/painter.h"

namespace kelvara::engine::ui {
namespace {

constexpr float strip_height = 32;
constexpr float strip_gap = 12;
constexpr float marker_radius = 11;
constexpr int hue_sectors = 6;

/// `hue` runs from 0 to 1; `shade` is saturation and brightness.
color from_hue(float hue, vec2 shade = {1, 1}) {
  // Each channel is the same curve over six sectors, shifted by its offset. For a hue of 1/3 the
  // sectors are 1, 5 and 3, which gives (0, 1, 0), pure green.
  const auto channel = [&](float offset) {
    const float sector = std::fmod(offset + hue * hue_sectors, float{hue_sectors});
    return shade.y * (1 - shade.x * clamp01(std::min(sector, 4 - sector)));
  };
  return {channel(5), channel(3), channel(1), 1};
}

/// For a colour that is not a grey.
float hue_of(color tint, float brightest, float spread) {
  float sector = 4 + (tint.r - tint.g) / spread;
  if (brightest == tint.r) {
    sector = (tint.g - tint.b) / spread;
  } else if (brightest == tint.g) {
    sector = 2 + (tint.b - tint.r) / spread;
  }
  // Reds that lean to blue have a negative sector, which fract wraps round: (1, 0, 0.5) gives -0.5
  // and so a hue of about 0.917.
  return glm::fract(sector / hue_sectors);
}

box field_of(const box& area) {
  return area.inset({0, 0, 0, strip_height + strip_gap});
}

box strip_of(const box& area) {
  return {area.min, {area.max.x, area.min.y + strip_height}};
}

void paint_marker(painter& brush, vec2 center, color inside) {
  brush.circle(center, marker_radius + 1.5f, colors::black.with_alpha(0.45f));
  brush.circle(center, marker_radius, colors::white);
  // Opaque, so that the marker shows the hue and shade even of a transparent colour.
  brush.circle(center, marker_radius - 3, inside.with_alpha(1));
}

}  // namespace

color_picker& color_picker::set_color(engine::color chosen) {
  const float brightest = std::max({chosen.r, chosen.g, chosen.b});
  const float spread = brightest - std::min({chosen.r, chosen.g, chosen.b});
  // A grey keeps the former hue, and black the former saturation below, so the markers do not
  // jump.
  if (spread > 0) {
    hue_ = hue_of(chosen, brightest, spread);
  }
  shade_ = {brightest > 0 ? spread / brightest : shade_.x, clamp01(brightest)};
  return set(color_, chosen);
}

vec2 color_picker::content_size(float /*width*/) {
  return {240, 200};
}

void color_picker::handle_press(vec2 pixel) {
  // The part is chosen at the press, split at the middle of the gap, and pick keeps to it even
  // when given a point outside that part.
  picking_hue_ = screen_to_local(pixel).y < strip_of(bounds()).max.y + strip_gap / 2;
  pick(pixel);
}

void color_picker::pick(vec2 pixel) {
  const box part = picking_hue_ ? strip_of(bounds()) : field_of(bounds());
  const vec2 where = glm::clamp(part.fraction_of(screen_to_local(pixel)), 0.0f, 1.0f);
  if (picking_hue_) {
    hue_ = where.x;
  } else {
    shade_ = where;
  }
  color_ = from_hue(hue_, shade_).with_alpha(color_.a);
  changed.raise(color_);
}

void color_picker::paint(painter& brush, const box& area) {
  using colors::black, colors::clear, colors::white;
  const box field = field_of(area);
  const engine::color pure = from_hue(hue_);
  // White runs to the pure hue from left to right, then black fades out from bottom to top. For
  // red, the centre is (1, 0.5, 0.5) halved to (0.5, 0.25, 0.25), just what from_hue gives there.
  brush.blend(field.corners(), std::array{white, pure, pure, white});
  brush.blend(field.corners(), std::array{black, black, clear, clear});

  const box strip = strip_of(area);
  // Within one sector the channels change linearly, so a plain blend between its ends is exact.
  for (int i = 0; i < hue_sectors; ++i) {
    const float from = static_cast<float>(i) / hue_sectors;
    const float to = static_cast<float>(i + 1) / hue_sectors;
    brush.blend(box{strip.at({from, 0}), strip.at({to, 1})}.corners(),
                std::array{from_hue(from), from_hue(to), from_hue(to), from_hue(from)});
  }
  paint_marker(brush, field.at(shade_), color_);
  paint_marker(brush, strip.at({hue_, 0.5f}), pure);
}

}  // namespace kelvara::engine::ui
