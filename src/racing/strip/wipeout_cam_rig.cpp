/*
 * Places the rig as it takes over, then sets the camera's field of view on each update from the
 * distance to its `look_at` object.
 */
#include "racing/strip/wipeout_cam_rig.h"

#include <algorithm>
#include <cmath>

#include "engine/render/rig/virtual_camera.h"
#include "framework/camera/zu_camera.h"
#include "framework/zu.h"

namespace kelvara {
namespace {

constexpr float half_frame_metres = 4;
constexpr float narrowest_view = 7;
constexpr float widest_view = 55;

}  // namespace

void wipeout_cam_rig::load() {
  zu::core->camera->set_blend(blend_type::instant);
  object().set_active(true);
  if (target != nullptr) {
    object().set_position(target->position());
    // Zeroing local x and y after the world move keeps just the target's place along the parent's
    // z axis.
    object().set_local_position({0, 0, object().local_position().z});
  }
}

void wipeout_cam_rig::on_update() {
  const float range = glm::distance(camera->object().position(), camera->look_at->position());
  // The angle that spans 8 m at that range: about 53 degrees from 8 m away. The clamp takes over
  // nearer than about 7.7 m and beyond about 65 m.
  const float view = 2 * glm::degrees(std::atan2(half_frame_metres, range));
  camera->field_of_view = std::clamp(view, narrowest_view, widest_view);
}

}  // namespace kelvara
