#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace kelvara::engine {

inline constexpr int layer_count = 32;

/// Which pose an object holds on to when it gets a new parent.
enum class keep { world_pose, local_pose };

/// A named node of the scene: a transform that owns its children and its components.
class scene_object {
 public:
  explicit scene_object(std::string name) : name_(std::move(name)) {}
  scene_object(const scene_object&) = delete;
  scene_object& operator=(const scene_object&) = delete;
  ~scene_object();

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

  // Hierarchy.
  /// The child starts active, on this object's layer.
  scene_object& add_child(std::string name, vec3 local_position = {});
  scene_object* parent() const { return parent_; }
  const std::vector<std::unique_ptr<scene_object>>& children() const { return children_; }
  /// The first descendant of that name, depth first.
  scene_object* find(std::string_view name) const;
  /// The same for a descendant that must be there; throws, naming both, when it is not.
  scene_object& at(std::string_view name) const;
  bool is_within(const scene_object& ancestor) const;
  void set_parent(scene_object& parent, keep pose = keep::world_pose);
  /// Re-parents and zeroes the local position and rotation.
  void attach_to(scene_object& parent);
  int sibling_index() const;
  /// Clamped, so that a large index makes this the last child.
  void set_sibling_index(int index);
  /// Deactivates the subtree now and frees it at the end of the frame.
  void destroy();
  /// Changes when anything at or below this object is added, moved, shown, hidden or `touch`ed, so
  /// that what is worked out from a subtree can be kept until then.
  std::uint32_t tree_version() const { return tree_version_; }
  void touch();

  // Activation.
  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  /// Deactivating stops every routine of the subtree.
  void set_active(bool active);
  int layer() const { return layer_; }
  /// Puts this object and all below it on the layer.
  void set_layer(int layer);

  // Components.
  template <typename Component, typename... Args>
  Component& add(Args&&... args);
  template <typename Component>
  Component* get() const;
  /// These two begin with this object itself.
  template <typename Component>
  Component* get_in_parents() const;
  template <typename Component>
  std::vector<Component*> all_in_children() const;
  const std::vector<std::unique_ptr<component>>& components() const { return components_; }

  // Pose relative to the parent.
  vec3 local_position() const { return local_position_; }
  quat local_rotation() const { return local_rotation_; }
  vec3 local_euler() const { return to_euler(local_rotation_); }
  vec3 local_scale() const { return local_scale_; }
  void set_local_position(vec3 position);
  void set_local_rotation(quat rotation);
  void set_local_euler(vec3 degrees) { set_local_rotation(from_euler(degrees)); }
  void set_local_scale(vec3 scale);
  void set_local_scale(float scale) { set_local_scale(vec3{scale}); }
  /// Turns about the object's own axes.
  void rotate(vec3 degrees) { set_local_rotation(local_rotation_ * from_euler(degrees)); }

  // Pose in the world.
  vec3 position() const { return world_matrix()[3]; }
  quat rotation() const;
  vec3 euler() const { return to_euler(rotation()); }
  vec3 world_scale() const;
  vec3 right() const { return rotation() * axis_right; }
  vec3 up() const { return rotation() * axis_up; }
  vec3 forward() const { return rotation() * axis_forward; }
  void set_position(vec3 position);
  void set_rotation(quat rotation);
  void set_euler(vec3 degrees) { set_rotation(from_euler(degrees)); }
  void look_at(vec3 target, vec3 up = axis_up);
  vec3 transform_point(vec3 local_point) const;
  vec3 inverse_transform_point(vec3 world_point) const;
  const mat4& world_matrix() const;

 private:
  friend class world;

  void adopt(std::unique_ptr<component> added, unsigned steps);
  std::unique_ptr<scene_object> take_from_parent();
  void refresh_active();
  void mark_active();
  void notify_components();
  void notify_destroyed();
  void invalidate_pose();
  template <typename Component>
  void collect(std::vector<Component*>& found) const;

  std::string name_;
  scene_object* parent_ = nullptr;
  std::vector<std::unique_ptr<scene_object>> children_;
  std::vector<std::unique_ptr<component>> components_;
  std::uint32_t tree_version_ = 1;
  int layer_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool doomed_ = false;

  vec3 local_position_;
  quat local_rotation_ = no_rotation;
  vec3 local_scale_{1};
  // The world pose is worked out on demand. If an object's is stale, so are its descendants'.
  mutable bool pose_stale_ = true;
  mutable mat4 world_matrix_;
  mutable quat world_rotation_;
};

template <typename Component, typename... Args>
Component& scene_object::add(Args&&... args) {
  auto added = std::make_unique<Component>(std::forward<Args>(args)...);
  Component& result = *added;
  adopt(std::move(added), overridden_steps<Component>());
  return result;
}

template <typename Component>
Component* scene_object::get() const {
  for (const auto& candidate : components_) {
    if (auto* match = dynamic_cast<Component*>(candidate.get())) {
      return match;
    }
  }
  return nullptr;
}

template <typename Component>
Component* scene_object::get_in_parents() const {
  auto* match = get<Component>();
  return match || !parent_ ? match : parent_->get_in_parents<Component>();
}

template <typename Component>
std::vector<Component*> scene_object::all_in_children() const {
  std::vector<Component*> found;
  collect(found);
  return found;
}

template <typename Component>
void scene_object::collect(std::vector<Component*>& found) const {
  for (const auto& candidate : components_) {
    if (auto* match = dynamic_cast<Component*>(candidate.get())) {
      found.push_back(match);
    }
  }
  for (const auto& child : children_) {
    child->collect(found);
  }
}

}  // namespace kelvara::engine
