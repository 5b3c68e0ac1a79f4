/*
 * Builds outlines as points with normals, which a caller can shift in and out to get fills,
 * strokes and soft edges. shape_contour() works out four corners for rounded_polygon(), which has
 * add_corner() turn each into an arc; arcs and lines make their points directly. Lengths are in
 * the caller's units, and dividing a radius by `pixel` gives the screen pixels that segments_for()
 * needs.
 */
#include "engine/ui/paint/contour.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/ui/paint/shape_style.h"

namespace kelvara::engine::ui {
namespace {

constexpr float least_length = 1e-4f;

/// Enough straight pieces for a curve to stray less than a tenth of a pixel.
int segments_for(float radians, float radius_in_pixels) {
  // A piece that turns by `a` strays about r * a * a / 8 from a circle of radius r. With `a` at
  // most 1 / (1.15 * sqrt(r)) that is under 0.095 pixels, until the cap on pieces is reached. A
  // quarter circle of radius 100 gets 19 pieces.
  constexpr float fineness = 1.15f;
  constexpr int most = 256;
  const float wanted = std::abs(radians) * std::sqrt(std::max(radius_in_pixels, 1.0f)) * fineness;
  return std::clamp(static_cast<int>(std::ceil(wanted)), 2, most);
}

vec2 direction(vec2 from, vec2 to) {
  return (to - from) / std::max(glm::distance(from, to), least_length);
}

vec2 right_of(vec2 heading) {
  return {heading.y, -heading.x};
}

float cross(vec2 a, vec2 b) {
  return a.x * b.y - a.y * b.x;
}

void add_corner(contour& result, const std::array<vec2, 3>& bend, float radius, float pixel) {
  const auto& [before, corner, after] = bend;
  const vec2 in = direction(before, corner);
  const vec2 out = direction(corner, after);
  // Positive for a turn to the left, as in a counterclockwise polygon, whose outside is then on
  // the right.
  const float turn = std::atan2(cross(in, out), glm::dot(in, out));
  const float reach_per_radius = std::max(std::tan(std::abs(turn) / 2), least_length);
  // A corner may use half of its shorter side, so that neighbouring arcs do not overlap. In a
  // square of side 10, a radius of 8 becomes 5, which gives a circle.
  const float room = std::min(glm::distance(before, corner), glm::distance(corner, after)) / 2;
  radius = std::min(radius, room / reach_per_radius);

  const vec2 first_normal = turn > 0 ? right_of(in) : -right_of(in);
  const vec2 center = corner - in * radius * reach_per_radius - first_normal * radius;
  const float start = std::atan2(first_normal.y, first_normal.x);
  const int segments = segments_for(turn, radius / pixel);
  for (int i = 0; i <= segments; ++i) {
    const float angle = start + turn * static_cast<float>(i) / static_cast<float>(segments);
    const vec2 normal{std::cos(angle), std::sin(angle)};
    result.push_back({center + normal * radius, normal});
  }
}

}  // namespace

vec2 dial_direction(float degrees) {
  return {std::sin(glm::radians(degrees)), std::cos(glm::radians(degrees))};
}

contour rounded_polygon(std::span<const vec2> corners, float radius, float pixel) {
  // The soft edge reaches half a pixel inward, which a sharper corner would fold over.
  radius = std::max(radius, pixel / 2);
  contour result;
  const std::size_t count = corners.size();
  for (std::size_t i = 0; i < count; ++i) {
    add_corner(result, {corners[(i + count - 1) % count], corners[i], corners[(i + 1) % count]},
               radius, pixel);
  }
  return result;
}

contour shape_contour(const box& area, const shape_style& style, float pixel) {
  // A shape narrower than its own lean, such as a nearly empty bar, leans less.
  const float lean = std::max(std::abs(style.slant_left), std::abs(style.slant_right));
  const float most_run = area.width() / 2;
  const float height = lean * area.height() > most_run ? most_run / lean : area.height();
  const float left = style.slant_left * height;
  const float right = style.slant_right * height;
  // A slant is the sideways run per unit of height. Positive slants move the top left and bottom
  // right corners inward, negative ones the other two, so the shape stays within `area`.
  const std::array corners{vec2(area.min.x + std::max(-left, 0.0f), area.min.y),
                           vec2(area.max.x - std::max(right, 0.0f), area.min.y),
                           vec2(area.max.x - std::max(-right, 0.0f), area.max.y),
                           vec2(area.min.x + std::max(left, 0.0f), area.max.y)};
  // painter::shape() strokes the outline inward, and an arc tighter than the outline's width would
  // fold over on its inner side.
  return rounded_polygon(corners, std::max(style.radius, style.outline_width), pixel);
}

contour arc_contour(vec2 center, float radius, float from_degrees, float to_degrees, float pixel) {
  const int segments = segments_for(glm::radians(to_degrees - from_degrees), radius / pixel);
  contour result;
  for (int i = 0; i <= segments; ++i) {
    const float along = static_cast<float>(i) / static_cast<float>(segments);
    const vec2 normal = dial_direction(glm::mix(from_degrees, to_degrees, along));
    result.push_back({center + normal * radius, normal});
  }
  return result;
}

contour line_contour(std::span<const vec2> points) {
  // Limits the spike at a hairpin to twice the line's width.
  constexpr float least_mitre = 0.5f;
  std::vector<vec2> distinct(points.begin(), points.end());
  // Repeated points have no direction between them. If fewer than two points are left, the contour
  // stays empty.
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());

  contour result;
  for (std::size_t i = 0; distinct.size() > 1 && i < distinct.size(); ++i) {
    // An end point has one neighbour, so both directions come from the same segment and the normal
    // has length 1.
    const std::size_t in = std::max<std::size_t>(i, 1);
    const std::size_t out = std::min(i + 1, distinct.size() - 1);
    const vec2 before = right_of(direction(distinct[in - 1], distinct[in]));
    const vec2 after = right_of(direction(distinct[out - 1], distinct[out]));
    // A joint's normal is longer, so that both edges keep their distance from the line: 1.41 at a
    // right angle.
    const vec2 normal = (before + after) / std::max(1 + glm::dot(before, after), least_mitre);
    result.push_back({distinct[i], normal});
  }
  return result;
}

}  // namespace kelvara::engine::ui
