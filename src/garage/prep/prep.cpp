#include "garage/prep/prep.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "boat_model/machine/hull.h"
#include "boat_model/machine/zu_machine.h"
#include "engine/render/mesh_renderer.h"
#include "framework/camera/zu_camera.h"
#include "framework/game_manager.h"
#include "framework/zu.h"
#include "garage/prep/engine_stand.h"
#include "simulation/boat/boat.h"

namespace kelvara {
namespace {

// The camera's headings, in degrees, in the order of `studio_view`. The quarter puts the hull
// behind a sheet on the left, and the drive in the open room.
constexpr std::array<float, 3> headings{215, 40, 10};
constexpr float swing_seconds = 0.7f;
/// The longest boat, in metres, that the studio's orbits frame whole beside a sheet; the camera
/// stands back in proportion for a longer one.
constexpr float framed_length = 6.0f;

}  // namespace

prep& studio() {
  return *GameManager::instance->prep;
}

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

  const engine::bounds extent = engine::visible_bounds(body);
  const vec3 size = extent.empty() ? vec3{} : extent.size();
  subject_scale_ = std::max(1.0f, std::max(size.x, size.z) / framed_length);
  zu::core->camera->frame_subject(subject_scale_);
}

void prep::view_from(studio_view side) {
  if (std::exchange(side_, side) != side && live()) {
    stop_all_routines();
    start(swing_routine(headings.at(static_cast<std::size_t>(side))));
  }
}

routine prep::swing_routine(float heading) {
  float& shown = zu::core->camera->vcam_freelook->x_axis.value;
  const float from = shown;
  const float turn = std::remainder(heading - from, 360.0f);
  for (float share = 0; share < 1;) {
    co_await next_frame();
    share += zu::deltaTime / swing_seconds;
    shown = from + turn * glm::smoothstep(0.0f, 1.0f, share);
  }
}

}  // namespace kelvara
