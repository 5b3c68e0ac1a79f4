#pragma once

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat2x2.hpp>
#include <glm/matrix.hpp>

#include "engine/ui/box.h"

namespace kelvara::engine::ui {

/// A turn, a scale and a move in the plane.
struct affine {
  glm::mat2 basis{1};
  vec2 origin{0};

  vec2 apply(vec2 point) const { return basis * point + origin; }
  /// `inner` is applied first.
  affine operator*(const affine& inner) const { return {basis * inner.basis, apply(inner.origin)}; }

  /// The mean length of a unit step; 0 when the transform has collapsed.
  float scale() const { return std::sqrt(std::abs(glm::determinant(basis))); }
  bool upright() const { return basis[0].y == 0 && basis[1].x == 0; }

  /// The point that `apply` takes to `point`.
  vec2 undo(vec2 point) const {
    return scale() > 0 ? glm::inverse(basis) * (point - origin) : vec2(0);
  }
  box enclose(const box& area) const {
    const vec2 size = glm::abs(basis[0] * area.width()) + glm::abs(basis[1] * area.height());
    return box::around(apply(area.center()), size);
  }
};

}  // namespace kelvara::engine::ui
