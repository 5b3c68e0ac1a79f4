#include "framework/widgets/pointer.h"

#include "engine/render/camera.h"
#include "engine/ui/widgets/drawing.h"
#include "framework/camera/zu_camera.h"
#include "framework/zu.h"

namespace kelvara {

void pointer::on_late_update() {
  if (target != nullptr) {
    const vec2 pixel = screen_point_of(target->position());
    circle->set_screen_position(pixel);
    // The line runs right into the marker, whose round face covers its end.
    line->points.at(1) = line->screen_to_local(pixel);
  }
}

vec2 screen_point_of(vec3 position) {
  const vec3 point = zu::core->camera->root->world_to_screen(position);
  return point.z < 0 ? -vec2{point} : vec2{point};
}

}  // namespace kelvara
