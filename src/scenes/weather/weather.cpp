/*
 * Builds the weather object with sky, indoor sun, rain and water beneath it, all switched off, and
 * stores pointers to them in the weather component and the game so that they can be switched on
 * later.
 */
#include "scenes/weather/weather.h"

#include "engine/render/effects/lens_flare.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/light.h"
#include "engine/render/sky/sky.h"
#include "engine/render/water/water_surface.h"
#include "framework/game_manager.h"
#include "framework/zu.h"
#include "simulation/weather/zu_weather.h"

namespace kelvara {

void build_weather(stage& stage) {
  auto& weather = stage.world.add_child("weather").add<zu_weather>();
  stage.root.weather = &weather;
  const auto hidden = [&weather](const char* name) -> scene_object& {
    scene_object& child = weather.object().add_child(name);
    child.set_active(false);
    return child;
  };
  weather.sky = &hidden("sky").add<engine::sky>();
  weather.sun_override_light = &hidden("indoor_sun").add<engine::light>();
  // Has an active flag of its own under the light, so turning on the indoor sun does not by itself
  // turn on the flare.
  scene_object& glare = weather.sun_override_light->object().add_child("flare");
  glare.set_active(false);
  weather.sun_override_flare = &glare.add<engine::lens_flare>();
  weather.sun_override_flare->directional = true;
  // Keeps the scene object and not the particle system, so the rain is switched as a whole.
  weather.rain_light = &hidden("rain_light").add<engine::particle_system>("rain_light").object();
  weather.rain_heavy = &hidden("rain_heavy").add<engine::particle_system>("rain_heavy").object();
  stage.game.water_plane = &hidden("water_plane").add<engine::water_surface>().object();
}

}  // namespace kelvara
