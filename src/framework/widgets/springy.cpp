/*
 * Simulates a damped spring whose offset tilts a prop. A push waits briefly in a routine and then
 * adds to `velocity_`; `on_fixed_update()` turns velocity into offset and offset into a lean,
 * until the motion is small enough to stop.
 */
#include "framework/widgets/springy.h"

#include "engine/core/clock.h"
#include "framework/easing.h"

namespace kelvara {
namespace {

constexpr float push_delay = 0.025f;
constexpr float roll_delay = 0.075f;
constexpr float jolt_interval = 0.1f;
constexpr float at_rest = 1e-4f;

// The share of the push that each jolt gives along each axis.
const std::array<vec3, 4> roll_jolts{
    {{1, 0, 1}, {golden_minor, 0, 0}, {0, 0, -0.42f}, {-0.24f, 0, 0}}};

vec3 horizontal(vec3 direction) {
  return engine::normalize_or_zero({direction.x, 0, direction.z});
}

}  // namespace

void Springy::impulse(vec3 position, float force) {
  impulse_direction(position - object().position(), force);
}

void Springy::impulse_direction(vec3 direction, float force) {
  // A push on an inactive prop is dropped, not kept for later.
  if (object().active_in_hierarchy()) {
    start(force_routine(horizontal(direction), force));
  }
}

void Springy::roll(vec3 direction, float force) {
  if (object().active_in_hierarchy()) {
    start(roll_routine(horizontal(direction), force));
  }
}

void Springy::Reset() {
  offset_ = {};
  velocity_ = {};
  GeoParent->set_local_rotation(engine::no_rotation);
}

routine Springy::force_routine(vec3 direction, float force) {
  co_await real_seconds(push_delay);
  velocity_ += direction * force;
}

routine Springy::roll_routine(vec3 direction, float force) {
  co_await real_seconds(roll_delay);
  for (const vec3& jolt : roll_jolts) {
    // The product is taken axis by axis: a roll along x gets jolts of 1, `golden_minor`, 0 and
    // -0.24, one along z gets 1, 0, -0.42 and 0.
    velocity_ += direction * jolt * force;
    co_await real_seconds(jolt_interval);
  }
}

void Springy::on_fixed_update() {
  if (offset_ == vec3{} && velocity_ == vec3{}) {
    return;
  }
  // Velocity is updated before the offset that uses it, which keeps a stiff spring steadier than
  // the reverse order.
  velocity_ -= (offset_ * springForce + velocity_ * drag) * engine::fixed_delta_time;
  offset_ += velocity_ * engine::fixed_delta_time;
  // Ending at exactly zero lets the early return above skip a resting prop.
  if (glm::length(offset_) + glm::length(velocity_) < at_rest) {
    Reset();
    return;
  }
  // The offset is in world axes, the rotation in the parent's. An offset of 0.4 on a mast of 4
  // leans the prop by about 5.7 degrees.
  const vec3 lean = glm::conjugate(GeoParent->parent()->rotation()) * offset_;
  GeoParent->set_local_rotation(
      quat{engine::axis_up, glm::normalize(lean + engine::axis_up * mast_height)});
}

}  // namespace kelvara
