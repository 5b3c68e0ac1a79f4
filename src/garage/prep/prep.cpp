#include "garage/prep/prep.h"

#include "boat_model/machine/hull.h"
#include "boat_model/machine/zu_machine.h"
#include "framework/zu.h"
#include "garage/prep/engine_stand.h"
#include "simulation/boat/boat.h"

namespace kelvara {

void prep::load_metadata() {
  boat = &zu::core->machine->get_boat(*boat_pivot);
}

void prep::switch_state(kelvara::prep_state state) {
  prep_state = state;
  boat->object().set_active(state != prep_state::classification);
  if (state == prep_state::classification) {
    boat->unload();
  }
}

void prep::show(std::shared_ptr<boat_profile> profile) {
  engine_stand->reset();
  boat->load_profile(std::move(profile));
  if (boat->hull == nullptr) {
    return;
  }
  // The rear pivot is on the keel, so this lowers any hull onto the pads.
  scene_object& body = boat->object();
  const float keel = boat_pivot->inverse_transform_point(boat->hull->rear_pivot->position()).y;
  body.set_local_position(body.local_position() - vec3{0, keel, 0});
}

}  // namespace kelvara
