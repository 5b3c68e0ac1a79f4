/*
 * Keeps the sun, the flare, the dome, the fog and the environment in step with an hour and a
 * weather. The late update compares its inputs with those last shown and calls relight when they
 * differ; relight stores the look and the environment, from which render_settings is then filled.
 */
#include "engine/render/sky/sky.h"

#include "engine/core/assets.h"
#include "engine/core/world.h"
#include "engine/render/color_space.h"
#include "engine/render/effects/lens_flare.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/render/sky/outdoor_light.h"
#include "engine/render/sky/sky_dome.h"

namespace kelvara::engine {
namespace {

/// Fog density in the thickest weather; the finish is still to be seen from the start.
constexpr float thickest_haze = 0.0045f;

}  // namespace

sky::sky() : almanac_(assets::load_json("data/sky.json")) {}

void sky::set_device_time() {
  const date_time moment = now();
  hour = static_cast<float>(moment.seconds_since(moment.date()) / seconds_per_hour);
}

scene_object& sky::dome() const {
  return dome_->object();
}

void sky::on_attach() {
  dome_ = &object().add_child("dome").add<sky_dome>();
  sun_ = &object().add_child("sun").add<light>();
  flare_ = &sun_->object().add_child("flare").add<lens_flare>();
  flare_->directional = true;
}

void sky::on_start() {
  if (use_device_time) {
    set_device_time();
  }
}

void sky::on_late_update() {
  // shown_ starts out empty, so the first late update relights whatever the inputs are.
  if (const conditions wanted{hour, weather, shore_color}; shown_ != wanted) {
    shown_ = wanted;
    relight();
  }
  auto& settings = the<render_settings>();
  if (drives_ambient) {
    settings.environment = environment_;
  }
  if (drives_fog) {
    settings.fog.color = from_linear({look_.fog_color(), 1});
  }
  // Squared, so that light haze stays faint: 0.5 gives a quarter of the thickest fog.
  settings.fog.haze = drives_fog ? thickest_haze * look_.haze * look_.haze : 0;
}

void sky::on_disable() {
  the<render_settings>().fog.haze = 0;
}

void sky::relight() {
  look_ = almanac_.look_at(hour, weather);

  // The strongest channel becomes the intensity and the colour is scaled to match: (2, 1, 0.5)
  // gives 2 and (1, 0.5, 0.25). The floor keeps the next line from dividing by zero.
  sun_->intensity = std::max({look_.light.r, look_.light.g, look_.light.b, 1e-3f});
  sun_->color = from_linear({look_.light / sun_->intensity, 1});
  sun_->object().set_rotation(look_rotation(-look_.light_direction));
  // The flare follows the real sun, whereas the light may be the moon's or be held above the
  // horizon.
  flare_->object().set_rotation(look_rotation(-look_.sun_direction));
  flare_->color = sun_->color;
  flare_->brightness = look_.sunshine * inverse_lerp(0, 0.06f, look_.sun_direction.y);

  std::shared_ptr<const texture> clouds;
  if (world::current().device.draws) {
    clouds = dome_->show(look_);
  }
  environment_ = outdoor_light(look_, clouds, to_linear(shore_color));
}

}  // namespace kelvara::engine
