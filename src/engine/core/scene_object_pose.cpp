/*
 * Keeps the local pose as the truth and works out the world pose from it on demand. Changing a
 * local value marks the subtree stale, and the next read of a world value refreshes the chain of
 * ancestors first. Setters of world values convert to local ones through the parent.
 */
#include "engine/core/scene_object.h"

namespace kelvara::engine {

void scene_object::set_local_position(vec3 position) {
  local_position_ = position;
  invalidate_pose();
}

void scene_object::set_local_rotation(quat rotation) {
  local_rotation_ = glm::normalize(rotation);
  invalidate_pose();
}

void scene_object::set_local_scale(vec3 scale) {
  local_scale_ = scale;
  invalidate_pose();
}

quat scene_object::rotation() const {
  world_matrix();
  return world_rotation_;
}

vec3 scene_object::world_scale() const {
  return parent_ != nullptr ? parent_->world_scale() * local_scale_ : local_scale_;
}

void scene_object::set_position(vec3 position) {
  set_local_position(parent_ != nullptr ? parent_->inverse_transform_point(position) : position);
}

void scene_object::set_rotation(quat rotation) {
  // The conjugate stands in for the inverse, which holds only for unit quaternions;
  // set_local_rotation normalizes for this reason too.
  set_local_rotation(parent_ != nullptr ? glm::conjugate(parent_->rotation()) * rotation
                                        : rotation);
}

void scene_object::look_at(vec3 target, vec3 up) {
  const vec3 direction = normalize_or_zero(target - position());
  if (direction != vec3{}) {
    set_rotation(look_rotation(direction, up));
  }
}

vec3 scene_object::transform_point(vec3 local_point) const {
  return world_matrix() * vec4{local_point, 1};
}

vec3 scene_object::inverse_transform_point(vec3 world_point) const {
  const glm::mat3 axes{world_matrix()};
  if (glm::determinant(axes) == 0) {
    return {};
  }
  // With the origin at x 10 and a scale of 2, world x 14 gives local x 2.
  return glm::inverse(axes) * (world_point - position());
}

const mat4& scene_object::world_matrix() const {
  if (!pose_stale_) {
    return world_matrix_;
  }
  const glm::mat3 axes = glm::mat3_cast(local_rotation_);
  world_matrix_ = {vec4{axes[0] * local_scale_.x, 0}, vec4{axes[1] * local_scale_.y, 0},
                   vec4{axes[2] * local_scale_.z, 0}, vec4{local_position_, 1}};
  world_rotation_ = local_rotation_;
  if (parent_ != nullptr) {
    world_matrix_ = parent_->world_matrix() * world_matrix_;
    // Reads the parent's cached rotation directly, which is current only because world_matrix()
    // was called on the parent just above.
    world_rotation_ = parent_->world_rotation_ * local_rotation_;
  }
  pose_stale_ = false;
  return world_matrix_;
}

void scene_object::invalidate_pose() {
  // A stale object has only stale descendants, so there is nothing left to mark below.
  if (pose_stale_) {
    return;
  }
  pose_stale_ = true;
  for (const auto& child : children_) {
    child->invalidate_pose();
  }
}

}  // namespace kelvara::engine
