#pragma once

#include <span>
#include <vector>

#include "engine/ui/box.h"

namespace kelvara::engine::ui {

struct shape_style;

/// A point of an outline. `point + normal * d` lies on the outline moved outward by d.
struct contour_point {
  vec2 point{0};
  vec2 normal{0};
};

using contour = std::vector<contour_point>;

/// The unit vector at an angle measured as on a dial: degrees clockwise from straight up.
vec2 dial_direction(float degrees);

// `pixel` is the length of one screen pixel, which decides how finely curves are cut.

/// A convex polygon of either winding, with its corners rounded.
contour rounded_polygon(std::span<const vec2> corners, float radius, float pixel);
contour shape_contour(const box& area, const shape_style& style, float pixel);
contour arc_contour(vec2 center, float radius, float from_degrees, float to_degrees, float pixel);
/// An open line with mitred joints.
contour line_contour(std::span<const vec2> points);

}  // namespace kelvara::engine::ui
