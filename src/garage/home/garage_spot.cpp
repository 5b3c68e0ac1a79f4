#include "garage/home/garage_spot.h"

#include "boat_model/boat_profile.h"
#include "boat_model/machine/hull.h"
#include "simulation/boat/boat.h"

namespace kelvara {
namespace {

/// Moves `piece` along one of its parent's axes until it is level with `goal`.
void slide(scene_object& piece, int axis, vec3 goal) {
  vec3 position = piece.local_position();
  position[axis] = piece.parent()->inverse_transform_point(goal)[axis];
  piece.set_local_position(position);
}

}  // namespace

bool garage_spot::has_boat() const {
  return boat != nullptr && !boat->profile->is_empty;
}

void garage_spot::update_boat() {
  if (boat == nullptr || !takes_boats()) {
    return;
  }
  scene_object& body = boat->object();
  body.attach_to(*boat_point);
  boat->lock_position();
  const kelvara::hull* hull = has_boat() ? boat->hull : nullptr;
  trailer_rod->set_active(hull != nullptr && hull->lock_pivot != nullptr);
  if (hull == nullptr) {
    return;
  }
  body.set_position(body.position() + boat_rear_pivot->position() - hull->rear_pivot->position());
  if (hull->lock_pivot != nullptr) {
    slide(*trailer_rod_x, 2, hull->lock_pivot->position());
    slide(*trailer_rod_y, 1, hull->lock_pivot->position());
  }
}

// The old profile is left as it is: the warehouse may hold it now.
void garage_spot::clear() {
  boat->unload();
  boat->profile = std::make_shared<boat_profile>();
  boat->profile->is_empty = true;
  update_boat();
}

}  // namespace kelvara
