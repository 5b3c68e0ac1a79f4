#pragma once

#include <LinearMath/btTransform.h>

#include "engine/core/math.h"

// Conversions for the sources of this folder; no public header includes this one.
namespace kelvara::engine {

inline btVector3 to_bullet(vec3 vector) {
  return {vector.x, vector.y, vector.z};
}

inline btTransform to_bullet(vec3 position, quat rotation) {
  return btTransform{btQuaternion{rotation.x, rotation.y, rotation.z, rotation.w},
                     to_bullet(position)};
}

inline vec3 from_bullet(const btVector3& vector) {
  return {vector.x(), vector.y(), vector.z()};
}

inline quat from_bullet(const btQuaternion& rotation) {
  return {rotation.w(), rotation.x(), rotation.y(), rotation.z()};
}

}  // namespace kelvara::engine
