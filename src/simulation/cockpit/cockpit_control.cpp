/*
 * Holds a 3D model over an element of the interface, and drives its glow and the age of its spark.
 * Each late update measures the element through the interface camera and fits the model to it, so
 * the camera, place and model must be set before the first one.
 */
#include "simulation/cockpit/cockpit_control.h"

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/element.h"
#include "framework/zu.h"

namespace kelvara {
namespace {

constexpr float camera_distance = 10;
constexpr float spark_seconds = 0.3f;
// A control at rest glows a little too, so that it can be found at night.
constexpr float resting_glow = 0.5f;
constexpr float lit_glow = 0.8f;

engine::material& material_of(const scene_object& model, std::string_view part) {
  return model.at(part).get<engine::mesh_renderer>()->own_material();
}

}  // namespace

// A colour channel of 0.8 glows at 0.64 when lit and 0.4 at rest. Alpha is put back to 1 whatever
// the scaling did to it.
void cockpit_control::set_lit(bool lit, std::string_view part) const {
  engine::material& look = material_of(*model, part.empty() ? handle : part);
  const color glow = look.main_color() * (lit ? lit_glow : resting_glow);
  look.set_color("_EmissionColor", glow.with_alpha(1));
}

void cockpit_control::set_bulb(color light) const {
  engine::material& look = material_of(*model, "bulb");
  look.set_main_color(light);
  look.set_color("_EmissionColor", light);
}

void cockpit_control::spark() {
  spark_age_ = 0;
}

void cockpit_control::on_enable() {
  model->set_active(true);
}

void cockpit_control::on_disable() {
  model->set_active(false);
  // A spark cut short by hiding counts as dead, so it does not go on when the control is shown
  // again.
  spark_age_ = 1;
}

void cockpit_control::on_late_update() {
  // Dividing by the duration makes the age run from 0 to 1 in 0.3 seconds, about 18 frames at 60 a
  // second.
  spark_age_ = engine::move_towards(spark_age_, 1, zu::deltaTime / spark_seconds);

  const ui::box area = place->screen_bounds();
  const vec2 middle = area.center();
  const vec3 centre = cam_ui->screen_to_world({middle, camera_distance});
  const vec3 top =
      cam_ui->screen_to_world({middle.x, middle.y + area.height() / 2, camera_distance});
  model->set_position(centre);
  // Centre to top is half the element's height at the model's own depth, so twice that is the
  // scale for a model one unit tall.
  model->set_local_scale(2 * glm::distance(centre, top));
}

}  // namespace kelvara
