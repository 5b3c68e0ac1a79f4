/*
 * Builds and reshapes the scene tree, in which an object owns its children and components and
 * points back to its parent without owning it. Two values derived from the tree are stored and
 * kept up by hand: the active flag, which flows down from the parent, and the tree version, which
 * is bumped up to the root. A change of activation marks flags first and runs callbacks second.
 */
#include "engine/core/scene_object.h"

#include <stdexcept>
#include <utility>

#include <fmt/core.h>

#include "engine/core/stepper.h"
#include "engine/core/world.h"

namespace kelvara::engine {

scene_object::~scene_object() {
  // Children go while the components here still exist, then components go newest first. Left to
  // the members' own destruction, the components would go before the children.
  children_.clear();
  while (!components_.empty()) {
    components_.pop_back();
  }
}

scene_object& scene_object::add_child(std::string name, vec3 local_position) {
  scene_object& child = *children_.emplace_back(std::make_unique<scene_object>(std::move(name)));
  child.parent_ = this;
  child.layer_ = layer_;
  child.active_in_hierarchy_ = active_in_hierarchy_;
  child.local_position_ = local_position;
  return child;
}

scene_object* scene_object::find(std::string_view name) const {
  for (const auto& child : children_) {
    if (scene_object* found = child->name_ == name ? child.get() : child->find(name)) {
      return found;
    }
  }
  return nullptr;
}

scene_object& scene_object::at(std::string_view name) const {
  if (scene_object* found = find(name)) {
    return *found;
  }
  throw std::out_of_range{fmt::format("'{}' has no node named '{}'", name_, name)};
}

bool scene_object::is_within(const scene_object& ancestor) const {
  return this == &ancestor || (parent_ != nullptr && parent_->is_within(ancestor));
}

void scene_object::set_parent(scene_object& parent, keep pose) {
  if (&parent == parent_) {
    return;
  }
  // An object counts as within itself, so this also refuses making it its own parent.
  if (parent.is_within(*this)) {
    throw std::logic_error{fmt::format("'{}' cannot be its own ancestor", name_)};
  }
  const vec3 old_position = position();
  const quat old_rotation = rotation();
  const vec3 old_scale = world_scale();

  parent.children_.push_back(take_from_parent());
  parent_ = &parent;
  touch();
  invalidate_pose();

  // Under a parent squashed flat there is no local pose that gives the old one.
  const vec3 parent_scale = parent.world_scale();
  if (pose == keep::world_pose && parent_scale.x * parent_scale.y * parent_scale.z != 0) {
    // Scales multiply per axis, so an old world scale of 2 under a parent scaled 4 needs a local
    // scale of 0.5.
    set_position(old_position);
    set_rotation(old_rotation);
    set_local_scale(old_scale / parent_scale);
  }
  refresh_active();
}

void scene_object::attach_to(scene_object& parent) {
  // Cleared before the move, so that callbacks run by set_parent see the final pose, and so that
  // it happens even when the parent stays the same. The scale is kept.
  set_local_position({});
  set_local_rotation(no_rotation);
  set_parent(parent, keep::local_pose);
}

int scene_object::sibling_index() const {
  if (parent_ == nullptr) {
    return 0;
  }
  const auto& siblings = parent_->children_;
  const auto place = std::ranges::find(siblings, this, &std::unique_ptr<scene_object>::get);
  return static_cast<int>(place - siblings.begin());
}

void scene_object::set_sibling_index(int index) {
  auto self = take_from_parent();
  auto& siblings = parent_->children_;
  // The object is already out of the list, so the size counts only its siblings: of four children,
  // an index of 9 becomes 3, the last place.
  const int place = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + place, std::move(self));
}

// Needs a parent. parent_ still names the old one afterwards, which set_sibling_index relies on.
std::unique_ptr<scene_object> scene_object::take_from_parent() {
  const auto place = parent_->children_.begin() + sibling_index();
  auto self = std::move(*place);
  parent_->children_.erase(place);
  parent_->touch();
  return self;
}

void scene_object::destroy() {
  if (!doomed_) {
    // Set before refresh_active, which then finds the object inactive whatever active_self_ says;
    // a callback that calls destroy() again cannot queue it twice.
    doomed_ = true;
    world::current().doomed_.push_back(this);
    refresh_active();
  }
}

void scene_object::touch() {
  for (scene_object* changed = this; changed != nullptr; changed = changed->parent_) {
    ++changed->tree_version_;
  }
}

void scene_object::set_active(bool active) {
  if (std::exchange(active_self_, active) != active) {
    touch();
  }
  refresh_active();
}

void scene_object::set_layer(int layer) {
  layer_ = layer;
  for (const auto& child : children_) {
    child->set_layer(layer);
  }
}

void scene_object::adopt(std::unique_ptr<component> added, unsigned steps) {
  component& adopted = *components_.emplace_back(std::move(added));
  adopted.object_ = this;
  adopted.steps_ = steps;
  touch();
  world::current().stepper_->introduce(adopted);
  adopted.on_attach();
}

// The whole subtree is marked before any callback runs, so that each sees the finished state.
void scene_object::refresh_active() {
  const bool was_active = active_in_hierarchy_;
  mark_active();
  if (active_in_hierarchy_ != was_active) {
    notify_components();
  }
}

void scene_object::mark_active() {
  const bool active =
      active_self_ && !doomed_ && (parent_ == nullptr || parent_->active_in_hierarchy_);
  // Of all that lies above a child, its flag depends on this one alone, so the walk can stop where
  // nothing changes.
  if (active == active_in_hierarchy_) {
    return;
  }
  active_in_hierarchy_ = active;
  if (!active) {
    for (const auto& owner : components_) {
      owner->stop_all_routines();
    }
  }
  for (const auto& child : children_) {
    child->mark_active();
  }
}

// Callbacks may add, move or reorder objects, so this works from a list taken beforehand.
void scene_object::notify_components() {
  std::vector<component*> affected;
  std::vector<const scene_object*> open{this};
  for (std::size_t i = 0; i < open.size(); ++i) {
    for (const auto& owned : open[i]->components_) {
      affected.push_back(owned.get());
    }
    for (const auto& child : open[i]->children_) {
      // A child switched off by itself was inactive before and still is, so its subtree has
      // nothing to hear.
      if (child->active_self_) {
        open.push_back(child.get());
      }
    }
  }
  for (component* next : affected) {
    next->refresh_live();
  }
}

void scene_object::notify_destroyed() {
  for (component* owned : all_in_children<component>()) {
    world::current().stepper_->forget(*owned);
    // Pairs on_destroy with on_create: a component still waiting for its creation gets neither.
    if (owned->created_) {
      owned->on_destroy();
    }
  }
}

}  // namespace kelvara::engine
