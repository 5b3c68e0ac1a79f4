#pragma once

#include <optional>

#include "engine/core/math.h"

namespace kelvara::engine {

/// A box in world space.
struct oriented_box {
  vec3 center{0.0f};
  quat rotation = no_rotation;
  vec3 half_size{0.5f};

  /// Half the length of the box's shadow on `axis`, in units of that axis.
  float reach_along(const vec3& axis) const;
};

/// The part of a move during which two boxes touch, as fractions of the move.
struct touch_span {
  float enter = 0.0f;
  float leave = 1.0f;
};

/// Slides `moving` by `travel` and tells when it touches `still`. Exact however thin either is.
std::optional<touch_span> sweep(const oriented_box& moving, const vec3& travel,
                                const oriented_box& still);

}  // namespace kelvara::engine
