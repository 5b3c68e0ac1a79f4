#include "engine/anim/inverse_kinematics.h"

#include "engine/core/scene_object.h"

namespace kelvara::engine {
namespace {

/// The shortest rotation from one direction to another.
quat arc(vec3 from, vec3 to) {
  from = normalize_or_zero(from);
  to = normalize_or_zero(to);
  return from == vec3{} || to == vec3{} ? no_rotation : quat{from, to};
}

/// Swings a bone about its joint until its child lies in the direction of `goal`.
void aim(scene_object& bone, const scene_object& child, vec3 goal) {
  const vec3 joint = bone.position();
  bone.set_rotation(arc(child.position() - joint, goal - joint) * bone.rotation());
}

}  // namespace

void two_bone_limb::solve() const {
  if (target == nullptr) {
    return;
  }
  const vec3 root = upper->position();
  const vec3 goal = target->position();
  const vec3 along = normalize_or_zero(goal - root);
  if (along == vec3{}) {
    return;
  }
  const float upper_length = glm::distance(root, lower->position());
  const float lower_length = glm::distance(lower->position(), end->position());
  const float reach = glm::distance(root, goal);

  // The law of cosines places the middle joint; the clamp straightens a limb that falls short.
  const float cosine =
      std::clamp((upper_length * upper_length + reach * reach - lower_length * lower_length) /
                     (2 * upper_length * reach),
                 -1.0f, 1.0f);
  const vec3 bend = upper->parent()->rotation() * bend_direction;
  const vec3 outward = normalize_or_zero(bend - along * glm::dot(bend, along));
  aim(*upper, *lower, root + along * cosine + outward * std::sqrt(1 - cosine * cosine));
  aim(*lower, *end, goal);
}

void hand_ik::on_late_update() {
  left_hand.solve();
  right_hand.solve();
}

look_at_ik::look_at_ik(scene_object& head) : head_(&head), straight_ahead_(head.local_rotation()) {}

void look_at_ik::on_late_update() {
  if (target == nullptr) {
    return;
  }
  const quat resting = head_->parent()->rotation() * straight_ahead_;
  const quat turn = arc(resting * axis_forward, target->position() - head_->position());
  const float degrees = glm::degrees(glm::angle(turn));
  const float share = degrees > max_degrees ? max_degrees / degrees : 1;
  head_->set_rotation(slerp(no_rotation, turn, share * weight) * resting);
}

}  // namespace kelvara::engine
