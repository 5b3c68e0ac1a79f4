/*
 * Fades the wall by the sideways gap to the watched object: at half of `sensor_distance` alpha is
 * 0.5, and from the full distance on the renderer is off.
 */
#include "racing/strip/warning_sensor.h"

#include "engine/render/mesh_renderer.h"

namespace kelvara {

void warning_sensor::on_update() {
  const float distance = std::abs(object().local_position().x - watched->local_position().x);
  const float alpha = std::max(1 - distance / sensor_distance, 0.0f);
  mesh_renderer->own_material().set_main_color(color.with_alpha(alpha));
  mesh_renderer->set_enabled(alpha > 0);
}

}  // namespace kelvara
