/*
 * Works out a box in world space and keeps solids and triggers registered with the physics world
 * while they are enabled.
 */
#include "engine/physics/box_volume.h"

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace kelvara::engine {

oriented_box box_volume::box() const {
  // A mirrored object has a negative scale, yet half sizes must stay positive: size 2 at scale -3
  // gives 3.
  return {object().transform_point(center), object().rotation(),
          glm::abs(size * object().world_scale()) / 2.0f};
}

void solid_box::on_enable() {
  the<physics_world>().add(*this);
}

void solid_box::on_disable() {
  the<physics_world>().remove(*this);
}

void trigger_volume::on_enable() {
  the<physics_world>().add(*this);
}

void trigger_volume::on_disable() {
  the<physics_world>().remove(*this);
  inside_.clear();
}

}  // namespace kelvara::engine
