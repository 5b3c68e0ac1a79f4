/*
 * Turns named profiles from JSON into the sun, sky, ambient light, fog, hour and weather that are
 * shown. Showing a profile first makes it the current weather, then switches each part between the
 * sky's own and the profile's, and last hands the settings to load_weather. That step draws
 * whatever is left open and stores the result in current_weather, from which set_weather and
 * remember read it back. The sky, light and rain pointers must be set before anything is shown.
 */
#include "simulation/weather/zu_weather.h"

#include "engine/core/assets.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/color_space.h"
#include "engine/render/effects/lens_flare.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/render/sky/sky.h"
#include "framework/camera/zu_camera.h"
#include "framework/layers.h"
#include "framework/zu.h"
#include "saves/zu_save.h"

namespace kelvara {
namespace {

constexpr auto reflection_names = std::to_array<std::string_view>({"workshop", "studio", "space"});

custom_weather_profile read_profile(const engine::data_node& data) {
  custom_weather_profile profile;
  profile.name = data.key();
  // The data says whether the sky is kept, the profile whether it is replaced, hence the negation.
  // Without the key the dome stays.
  profile.override_skybox = !data.get("sky", true);
  if (const auto sun = data.find("sun")) {
    profile.sun = {(*sun)["color"].as<color>(), (*sun)["intensity"].as<float>(),
                   (*sun)["rotation"].as<vec3>(), sun->get("lens_flare", false)};
  }
  if (const auto ambient = data.find("ambient")) {
    profile.ambient_color = ambient->as<color>();
  }
  if (const auto room = data.find("reflections")) {
    profile.reflections = room->as_enum<engine::indoor_kind>(reflection_names);
  }
  if (const auto fog = data.find("fog_color")) {
    profile.fog_color = fog->as<color>();
  }
  profile.fog_density = data.get("fog_density", 0.0f);
  profile.weather_settings.randomize_weather = data.get("randomize_weather", false);
  // The presence of the key fixes the time, not its value, so an hour of 0 is a real midnight.
  profile.weather_settings.use_static_time = data.has("hour");
  profile.weather_settings.static_time = data.get("hour", 0.0f);
  return profile;
}

}  // namespace

void zu_weather::load_metadata() {
  read_profiles(engine::assets::load_json("data/weather.json"));
}

void zu_weather::read_profiles(const engine::data_node& profiles) {
  for (const engine::data_node& data : profiles.members()) {
    // An entry with a known name is replaced whole; nothing of the old profile is merged in.
    weather_dictionary[data.key()] = read_profile(data);
  }
}

void zu_weather::set_weather(std::string_view name) {
  const auto found = weather_dictionary.find(name);
  if (found == weather_dictionary.end()) {
    // An unknown name leaves the present look untouched.
    log::error("zu_weather: custom_weather_profile {} DNE.", name);
    return;
  }
  show_profile(found->second);
  // The flags come back unchanged, so a profile that asks for random weather gets a new draw the
  // next time it is shown.
  found->second.weather_settings = current_weather.weather_settings;
}

const custom_weather_profile* zu_weather::profile(std::string_view name) const {
  const auto found = weather_dictionary.find(name);
  return found == weather_dictionary.end() ? nullptr : &found->second;
}

void zu_weather::update_draw_distance(int metres) {
  if (engine::camera* main = engine::camera::main()) {
    main->layer_cull_distances.at(layers::terrain) = static_cast<float>(metres);
  }
}

void zu_weather::remember() {
  custom_weather_profile kept = current_weather;
  // The same hour and the same sky, not a new draw.
  kept.weather_settings.use_static_time = true;
  // Read from the sky because an hour taken from the device's clock is set there and never reaches
  // static_time.
  kept.weather_settings.static_time = sky->hour;
  kept.weather_settings.randomize_weather = false;
  remembered_ = std::move(kept);
}

void zu_weather::restore() {
  if (remembered_) {
    // The exchange empties remembered_ before the profile is shown, and the temporary it returns
    // lives until show_profile is done.
    show_profile(*std::exchange(remembered_, std::nullopt));
  }
}

void zu_weather::show_profile(const custom_weather_profile& profile) {
  // Must come before load_weather at the end, which replaces the settings in current_weather with
  // the drawn ones. Copying afterwards would wipe the draw.
  current_weather = profile;
  auto& picture = engine::the<engine::render_settings>();

  // A room that replaces every part of the sky has no use for it at all.
  const bool sky_unused = profile.override_skybox && profile.sun && profile.fog_color &&
                          (profile.reflections || profile.ambient_color);
  sky->object().set_active(!sky_unused);
  sky->dome().set_active(!profile.override_skybox);

  // The sky's sun and the profile's take turns: exactly one of the two objects is switched on
  // here.
  sky->sun().object().set_active(!profile.sun);
  sun_override_light->object().set_active(profile.sun.has_value());
  if (profile.sun) {
    sun_override_light->object().set_local_euler(profile.sun->rotation);
    sun_override_light->color = profile.sun->sun_color;
    sun_override_light->intensity = profile.sun->intensity;
  }
  // The flare may be missing, unlike the light, which is used without a check.
  if (sun_override_flare != nullptr) {
    sun_override_flare->object().set_active(profile.sun && profile.sun->lens_flare);
  }

  // The sky lights the shade only if the profile names neither. With both named, the reflections
  // are used and the flat colour is ignored.
  sky->drives_ambient = !profile.reflections && !profile.ambient_color;
  if (profile.reflections) {
    picture.environment = engine::indoor_light(*profile.reflections);
  } else if (profile.ambient_color) {
    picture.environment =
        engine::environment::uniform(vec3(engine::to_linear(*profile.ambient_color)));
  }

  picture.fog.density = profile.fog_density;
  sky->drives_fog = !profile.fog_color;
  if (profile.fog_color) {
    picture.fog.color = *profile.fog_color;
    // The background takes the fog's colour too, so that distant things fade into what lies behind
    // them.
    zu::core->camera->root->background = *profile.fog_color;
  }
  load_weather(current_weather.weather_settings);
}

// Takes a copy, since the draws below are written into it before it becomes the current weather.
void zu_weather::load_weather(tod_weather_settings settings) {
  // A set hour holds: the sky must not go back to the device's clock when it next starts, or two
  // players given one hour would race at two.
  sky->use_device_time = !settings.use_static_time && settings.use_device_time;
  if (!settings.use_static_time && settings.use_device_time) {
    sky->set_device_time();
  } else {
    // A fixed hour is used as it is; an hour is drawn only when neither flag is set.
    if (!settings.use_static_time) {
      settings.static_time = tod_weather_settings::generate_random_time(zu::core->save->tod_mode);
    }
    sky->hour = settings.static_time;
  }
  if (settings.randomize_weather) {
    settings.generate_weather();
  }

  sky->weather = {settings.cloud_type, settings.atomsphere_type, settings.rain_type};
  // Needs the final cloud type, so it must follow the weather draw. Any cloud at all hides the
  // glare.
  sky->sun_flare().object().set_active(!settings.disable_lens_flare &&
                                       settings.cloud_type == engine::cloud_type::none);
  rain_light->set_active(settings.rain_type != engine::rain_type::none);
  // Heavy rain shows both rain objects, light rain just the first.
  rain_heavy->set_active(settings.rain_type == engine::rain_type::heavy);
  current_weather.weather_settings = settings;
}

}  // namespace kelvara
