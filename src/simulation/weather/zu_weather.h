#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/render/sky/indoor_light.h"
#include "framework/prelude.h"
#include "simulation/weather/tod_weather_settings.h"

namespace kelvara {

namespace engine {
class light;
class sky;
}  // namespace engine

/// The look of one kind of place.
struct custom_weather_profile {
  /// What a room has in place of the sky.
  struct indoor_look {
    engine::indoor_kind reflections = engine::indoor_kind::workshop;
    color sun_color;
    float sun_intensity = 1;
    vec3 sun_rotation;
    color fog_color;
  };

  std::optional<indoor_look> indoors;
  float fog_density = 0;
  tod_weather_settings weather_settings;
};

/// Lights each place by name, and sets its hour and weather.
class zu_weather : public component {
 public:
  /// Reads the profiles from assets/data/weather.json.
  void load_metadata();
  void set_weather(std::string_view name);
  /// Keeps the look, the hour and the weather shown now, for `restore` to bring back unchanged.
  void remember();
  /// Shows what `remember` kept, once; with nothing kept, changes nothing.
  void restore();

  /// Shows these settings, drawing what they leave open, and makes them the current weather.
  void load_weather(tod_weather_settings settings);

  custom_weather_profile current_weather;

  engine::sky* sky = nullptr;
  engine::light* sun_override_light = nullptr;
  scene_object* rain_light = nullptr;
  scene_object* rain_heavy = nullptr;

 private:
  void show_profile(const custom_weather_profile& profile);
  void show_indoors(const custom_weather_profile::indoor_look& look);

  std::map<std::string, custom_weather_profile, std::less<>> weather_dictionary;
  std::optional<custom_weather_profile> remembered_;
};

}  // namespace kelvara
