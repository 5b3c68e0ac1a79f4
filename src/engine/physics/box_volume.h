#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/physics/oriented_box.h"

namespace kelvara::engine {

class rigid_body;

/// A box in its object's space, which moves, turns and scales with the object.
class box_volume : public component {
 public:
  explicit box_volume(vec3 box_size = vec3{1}, vec3 box_center = {})
      : size(box_size), center(box_center) {}

  vec3 size;
  vec3 center;

  oriented_box box() const;
};

/// An immovable obstacle for bodies, characters and rays.
class solid_box : public box_volume {
 public:
  using box_volume::box_volume;

  void on_enable() override;
  void on_disable() override;
};

/// Reports each body that enters it, once a crossing, however fast the body and thin the box.
class trigger_volume : public box_volume {
 public:
  using box_volume::box_volume;

  /// Raised right after the physics step. Triggers crossed in one step fire in the order crossed.
  event<rigid_body&> on_enter;

  void on_enable() override;
  void on_disable() override;

 private:
  friend class physics_world;

  std::vector<const rigid_body*> inside_;
};

}  // namespace kelvara::engine
