/*
 * Each late step picks the foremost virtual camera, evaluates it and writes the result to the
 * rig's own object. When the choice changes, `switch_to` either cuts or records a transition,
 * which `blend_towards` then advances frame by frame until its time is up. The last pose shown is
 * kept, both as the start of the next blend and for frames with no live camera.
 */
#include "engine/render/rig/camera_rig.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace kelvara::engine {
namespace {

virtual_camera* foremost_camera() {
  virtual_camera* foremost = nullptr;
  for (virtual_camera* candidate : the<roster<virtual_camera>>().members()) {
    // With `>=`, the later member of the roster wins a tie.
    if (foremost == nullptr || candidate->priority >= foremost->priority) {
      foremost = candidate;
    }
  }
  return foremost;
}

float screen_aspect() {
  // At least one pixel each way, so that a window of no height does not divide by zero.
  const vec2 size = glm::max(world::current().device.screen_size, 1);
  return size.x / size.y;
}

}  // namespace

void camera_rig::on_late_update() {
  virtual_camera* const foremost = foremost_camera();
  const bool changed = foremost != live_camera();
  if (changed) {
    switch_to(foremost);
  }
  if (foremost != nullptr) {
    const rig_step step{clock().real_delta_time(), screen_aspect(), changed, &axis_input};
    // This must follow `switch_to`, which saves the old `live_pose_` as the outgoing camera's last
    // pose.
    live_pose_ = foremost->evaluate(step);
    show(transition_ ? blend_towards(live_pose_, step) : live_pose_);
  } else if (shown_) {
    // Later steps add their own tilt to the pose, and count on its being written every frame.
    show(*shown_);
  }
}

void camera_rig::switch_to(virtual_camera* incoming) {
  transition_.reset();
  const bool eases = default_blend.style == blend_style::ease_in_out && default_blend.seconds > 0;
  if (eases && shown_ && incoming != nullptr) {
    transition_ = transition{live_, *shown_, live_pose_, default_blend.seconds};
  }
  live_ = incoming != nullptr ? incoming->watch() : std::weak_ptr<virtual_camera>{};
}

camera_pose camera_rig::blend_towards(const camera_pose& target, rig_step step) {
  transition& moving = *transition_;
  // If the outgoing camera has been destroyed, the blend carries on from the last `from` pose,
  // standing still.
  if (const auto outgoing = moving.outgoing.lock()) {
    // Only its motion is taken, so a blend that interrupts another starts from what was on screen.
    const camera_pose now = outgoing->evaluate({step.seconds, step.aspect});
    moving.from.position += now.position - moving.outgoing_pose.position;
    // The turn since the last frame is taken in world space, hence its place on the left of the
    // rotation it is added to.
    moving.from.rotation =
        now.rotation * glm::conjugate(moving.outgoing_pose.rotation) * moving.from.rotation;
    moving.outgoing_pose = now;
  }
  moving.elapsed += step.seconds;
  if (moving.elapsed >= moving.seconds) {
    transition_.reset();
    return target;
  }
  // Slow at both ends: a quarter of the way through the time, the share is only about 0.16.
  return blend(moving.from, target, glm::smoothstep(0.0f, moving.seconds, moving.elapsed));
}

void camera_rig::show(const camera_pose& pose) {
  shown_ = pose;
  object().set_position(pose.position);
  object().set_rotation(pose.rotation);
  if (auto* lens = object().get<camera>()) {
    lens->field_of_view = pose.field_of_view;
  }
}

}  // namespace kelvara::engine
