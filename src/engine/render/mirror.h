#pragma once

#include "engine/core/math.h"

/// Game space is left-handed; glTF and Filament are right-handed. Mirroring x goes either way.
namespace kelvara::engine {

inline vec3 mirrored(vec3 vector) {
  return {-vector.x, vector.y, vector.z};
}

inline quat mirrored(quat rotation) {
  return {rotation.w, rotation.x, -rotation.y, -rotation.z};
}

inline mat4 mirrored(mat4 matrix) {
  for (int other = 1; other < 4; ++other) {
    matrix[0][other] = -matrix[0][other];
    matrix[other][0] = -matrix[other][0];
  }
  return matrix;
}

}  // namespace kelvara::engine
