/*
 * Finds when a box sliding in a straight line, without turning, overlaps a box at rest, by the
 * separating axis test. `sweep` tries the face directions of both boxes, then the cross products
 * of their edges. Each axis cuts one shared span down through `narrow`, and the first to leave it
 * empty ends the search.
 */
#include "engine/physics/oriented_box.h"

#include <algorithm>
#include <cmath>

namespace kelvara::engine {
namespace {

/// Edges closer to parallel than this span no axis of their own.
constexpr float least_axis_length_squared = 1e-6f;

/// Narrows `span` to the time the boxes' shadows on `axis` overlap; false when none is left.
bool narrow(touch_span& span, const vec3& axis, const oriented_box& moving, const vec3& travel,
            const oriented_box& still) {
  if (glm::dot(axis, axis) < least_axis_length_squared) {
    return true;
  }
  // Gap, reach and advance all scale with the axis's length, which cancels in the divisions, so
  // cross products need no normalizing.
  const float gap = glm::dot(still.center - moving.center, axis);
  const float reach = moving.reach_along(axis) + still.reach_along(axis);
  const float advance = glm::dot(travel, axis);
  if (advance == 0.0f) {
    return std::abs(gap) <= reach;
  }
  // A gap of 5, a reach of 1 and an advance of 8 touch from 0.5 to 0.75 of the move. A negative
  // advance swaps the two sides, hence the min and max.
  const float near_side = (gap - reach) / advance;
  const float far_side = (gap + reach) / advance;
  span.enter = std::max(span.enter, std::min(near_side, far_side));
  span.leave = std::min(span.leave, std::max(near_side, far_side));
  return span.enter <= span.leave;
}

}  // namespace

float oriented_box::reach_along(const vec3& axis) const {
  return glm::dot(glm::abs(glm::conjugate(rotation) * axis), half_size);
}

std::optional<touch_span> sweep(const oriented_box& moving, const vec3& travel,
                                const oriented_box& still) {
  const glm::mat3 moving_axes = glm::mat3_cast(moving.rotation);
  const glm::mat3 still_axes = glm::mat3_cast(still.rotation);
  touch_span span;
  const auto touches_along = [&](const vec3& axis) {
    return narrow(span, axis, moving, travel, still);
  };

  for (int i = 0; i < 3; ++i) {
    if (!touches_along(still_axes[i]) || !touches_along(moving_axes[i])) {
      return std::nullopt;
    }
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (!touches_along(glm::cross(moving_axes[i], still_axes[j]))) {
        return std::nullopt;
      }
    }
  }
  return span;
}

}  // namespace kelvara::engine
