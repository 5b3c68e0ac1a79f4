#include "simulation/weather/zu_weather.h"

#include "engine/core/assets.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/effects/lens_flare.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/render/sky/sky.h"
#include "framework/camera/zu_camera.h"
#include "framework/zu.h"
#include "saves/zu_save.h"

namespace kelvara {
namespace {

constexpr auto reflection_names = std::to_array<std::string_view>({"workshop", "studio", "space"});

custom_weather_profile read_profile(const engine::data_node& data) {
  custom_weather_profile profile;
  profile.fog_density = data.get("fog_density", 0.0f);
  profile.weather_settings.randomize_weather = data.get("randomize_weather", false);
  profile.weather_settings.use_static_time = data.has("hour");
  profile.weather_settings.static_time = data.get("hour", 0.0f);
  if (const auto room = data.find("indoors")) {
    profile.indoors = {(*room)["reflections"].as_enum<engine::indoor_kind>(reflection_names),
                       (*room)["sun_color"].as<color>(), (*room)["sun_intensity"].as<float>(),
                       (*room)["sun_rotation"].as<vec3>(), (*room)["fog_color"].as<color>()};
  }
  return profile;
}

}  // namespace

void zu_weather::load_metadata() {
  for (const engine::data_node& data : engine::assets::load_json("data/weather.json").members()) {
    weather_dictionary[data.key()] = read_profile(data);
  }
}

void zu_weather::set_weather(std::string_view name) {
  const auto found = weather_dictionary.find(name);
  if (found == weather_dictionary.end()) {
    log::error("zu_weather: custom_weather_profile {} DNE.", name);
    return;
  }
  show_profile(found->second);
}

void zu_weather::remember() {
  custom_weather_profile kept = current_weather;
  // The same hour and the same sky, not a new draw.
  kept.weather_settings.use_static_time = true;
  kept.weather_settings.static_time = sky->hour;
  kept.weather_settings.randomize_weather = false;
  remembered_ = std::move(kept);
}

void zu_weather::restore() {
  if (remembered_) {
    show_profile(*std::exchange(remembered_, std::nullopt));
  }
}

void zu_weather::show_profile(const custom_weather_profile& profile) {
  current_weather = profile;
  sky->object().set_active(!current_weather.indoors);
  sun_override_light->object().set_active(current_weather.indoors.has_value());
  if (current_weather.indoors) {
    show_indoors(*current_weather.indoors);
  }
  engine::the<engine::render_settings>().fog.density = current_weather.fog_density;
  load_weather(current_weather.weather_settings);
}

void zu_weather::load_weather(tod_weather_settings settings) {
  if (!settings.use_static_time) {
    sky->use_device_time = settings.use_device_time;
  }
  if (!settings.use_static_time && settings.use_device_time) {
    sky->set_device_time();
  } else {
    if (!settings.use_static_time) {
      settings.static_time = tod_weather_settings::generate_random_time(zu::core->save->tod_mode);
    }
    sky->hour = settings.static_time;
  }
  if (settings.randomize_weather) {
    settings.generate_weather();
  }

  sky->weather = {settings.cloud_type, settings.atomsphere_type, settings.rain_type};
  sky->sun_flare().object().set_active(!settings.disable_lens_flare &&
                                       settings.cloud_type == engine::cloud_type::none);
  rain_light->set_active(settings.rain_type != engine::rain_type::none);
  rain_heavy->set_active(settings.rain_type == engine::rain_type::heavy);
  current_weather.weather_settings = settings;
}

void zu_weather::show_indoors(const custom_weather_profile::indoor_look& look) {
  sun_override_light->object().set_local_euler(look.sun_rotation);
  sun_override_light->color = look.sun_color;
  sun_override_light->intensity = look.sun_intensity;
  auto& picture = engine::the<engine::render_settings>();
  picture.environment = engine::indoor_light(look.reflections);
  picture.fog.color = look.fog_color;
  zu::core->camera->root->background = look.fog_color;
}

}  // namespace kelvara
