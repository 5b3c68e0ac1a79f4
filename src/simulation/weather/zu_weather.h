#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/render/sky/indoor_light.h"
#include "framework/prelude.h"
#include "simulation/weather/tod_weather_settings.h"

namespace kelvara {

namespace engine {
class data_node;
class lens_flare;
class light;
class sky;
}  // namespace engine

/// The look of one kind of place: what it has of its own in place of the sky's sun, dome, ambient
/// light, reflections and fog, and then its hour and weather. Whatever it leaves out, the sky
/// gives.
struct custom_weather_profile {
  /// A sun of the place's own.
  struct sun_look {
    color sun_color;
    float intensity = 1;
    vec3 rotation;  ///< Degrees.
    /// The sun throws its glare across the picture.
    bool lens_flare = false;
  };

  std::string name;
  /// The sky's dome is hidden: what lies behind everything is the fog colour.
  bool override_skybox = false;
  std::optional<sun_look> sun;
  /// One flat colour of ambient light from every side.
  std::optional<color> ambient_color;
  /// A room for metal and paint to reflect. It lights the shade too, and so wins over
  /// `ambient_color`.
  std::optional<engine::indoor_kind> reflections;
  /// Also the colour behind everything.
  std::optional<color> fog_color;
  /// Per metre, whoever gives the fog its colour.
  float fog_density = 0;
  tod_weather_settings weather_settings;
};

/// Lights each place by name, and sets its hour and weather.
class zu_weather : public component {
 public:
  /// Reads the profiles from assets/data/weather.json.
  void load_metadata();
  /// Adds profiles by name, or replaces them; each key names one.
  void read_profiles(const engine::data_node& profiles);
  /// Shows the named profile. An hour or a weather drawn for it is written back into the
  /// profile, so that it holds what is shown until it is next shown.
  void set_weather(std::string_view name);
  /// The named profile as it stands now, or null.
  const custom_weather_profile* profile(std::string_view name) const;
  /// How far away the landscapes around the lake are still drawn, in metres.
  void update_draw_distance(int metres);
  /// Keeps the look, the hour and the weather shown now, for `restore` to bring back unchanged.
  void remember();
  /// Shows what `remember` kept, once; with nothing kept, changes nothing.
  void restore();

  /// Shows these settings, drawing what they leave open, and makes them the current weather.
  void load_weather(tod_weather_settings settings);

  custom_weather_profile current_weather;

  engine::sky* sky = nullptr;
  engine::light* sun_override_light = nullptr;
  /// The glare of the place's own sun; its object is shown only while that sun asks for it.
  engine::lens_flare* sun_override_flare = nullptr;
  scene_object* rain_light = nullptr;
  scene_object* rain_heavy = nullptr;

 private:
  void show_profile(const custom_weather_profile& profile);

  std::map<std::string, custom_weather_profile, std::less<>> weather_dictionary;
  std::optional<custom_weather_profile> remembered_;
};

}  // namespace kelvara
