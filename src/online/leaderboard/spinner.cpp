#include "online/leaderboard/spinner.h"

#include "engine/core/clock.h"

namespace kelvara {
namespace {

/// A spinner's speed is in tenths of the degrees it turns each second.
constexpr float degrees_per_speed = 10;

}  // namespace

void spinner::on_update() {
  if (target == nullptr) {
    return;
  }
  const float degrees =
      engine::clock().delta_time() * static_cast<float>(speed) * degrees_per_speed;
  // The world axis, seen from the target's own frame: turning there turns it about the world's.
  const vec3 own_axis = glm::inverse(target->rotation()) * pivot;
  target->set_local_rotation(target->local_rotation() * engine::angle_axis(degrees, own_axis));
}

}  // namespace kelvara
