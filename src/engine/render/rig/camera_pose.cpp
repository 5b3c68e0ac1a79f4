#include "engine/render/rig/camera_pose.h"

namespace kelvara::engine {

camera_pose blend(const camera_pose& from, const camera_pose& to, float share) {
  // Pitch and yaw are blended apart, because the shortest arc between two level views rolls.
  const vec3 start = to_euler(from.rotation);
  const vec3 end = to_euler(to.rotation);
  const vec3 turn{delta_degrees(start.x, end.x), delta_degrees(start.y, end.y),
                  delta_degrees(start.z, end.z)};
  return {lerp(from.position, to.position, share), from_euler(start + turn * clamp01(share)),
          lerp(from.field_of_view, to.field_of_view, share)};
}

quat composer::aim(const camera_pose& from, vec3 subject, float aspect) const {
  const vec3 wanted = normalize_or_zero(subject - from.position);
  if (wanted == vec3{}) {
    return from.rotation;
  }
  const float height = 2 * std::tan(glm::radians(from.field_of_view) / 2);
  const vec3 ray =
      glm::normalize(vec3{(screen_x - 0.5f) * height * aspect, (screen_y - 0.5f) * height, 1});

  // Pitch until the ray through that place climbs as steeply as the wanted one, then yaw onto it.
  const float reach = std::hypot(ray.y, ray.z);
  const float climb = std::asin(std::clamp(wanted.y / reach, -1.0f, 1.0f));
  const float pitch = std::atan2(ray.y, ray.z) - climb;
  const float yaw = std::atan2(wanted.x, wanted.z) - std::atan2(ray.x, reach * std::cos(climb));
  return from_euler(glm::degrees(vec3{pitch, yaw, 0}));
}

}  // namespace kelvara::engine
