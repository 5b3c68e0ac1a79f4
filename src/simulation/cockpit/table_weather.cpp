/*
 * Turns the current weather and hour into the texts and icons of the race's weather table.
 * load_metadata reads the weather once per call, so it must be called again after a change. The
 * clock and sky wording are free functions that depend only on their arguments.
 */
#include "simulation/cockpit/table_weather.h"

#include "engine/core/text.h"
#include "engine/render/sky/sky.h"
#include "engine/ui/ui.h"
#include "framework/zu.h"
#include "simulation/weather/zu_weather.h"

namespace kelvara {
namespace {

constexpr int noon = 12;
constexpr float minutes_per_hour = 60;
constexpr float sunrise = 6;
constexpr float sunset = 18;
constexpr float half_turn = 180;

}  // namespace

std::string clock_text(float hour) {
  // Both casts drop the fraction: 13.75 gives 13 and 45 minutes. Hours 0 and 12 leave no remainder
  // and are shown as 12, so 0.5 reads "12:30 AM".
  const int whole = static_cast<int>(hour);
  const int minutes = static_cast<int>((hour - static_cast<float>(whole)) * minutes_per_hour);
  const int shown = whole % noon == 0 ? noon : whole % noon;
  return fmt::format("{}:{:02} {}", shown, minutes, whole < noon ? "AM" : "PM");
}

// The order sets the priority: rain hides fog, and fog hides cloud and time of day. Exactly 6 and
// 18 count as day.
sky_report describe_sky(const tod_weather_settings& settings, float hour) {
  if (settings.rain_type != engine::rain_type::none) {
    return {"RAINY", "icon_rainy"};
  }
  if (settings.atomsphere_type == engine::atmosphere_type::fog) {
    return {"FOGGY", "icon_foggy"};
  }
  const bool night = hour > sunset || hour < sunrise;
  const bool cloudy = settings.cloud_type != engine::cloud_type::none;
  return {cloudy ? "OVERCAST" : "CLEAR", night ? "icon_moon" : "icon_sun", cloudy};
}

void table_weather::load_metadata() {
  const zu_weather& weather = *zu::core->weather;
  const tod_weather_settings& settings = weather.current_weather.weather_settings;
  const sky_report sky = describe_sky(settings, weather.sky->hour);

  time->set_text(clock_text(weather.sky->hour));
  weather_description->set_text(std::string{sky.word});
  icon_weather->set_sprite(sky.icon);
  clouds->set_active(sky.clouds);
  temperature->set_text(fmt::format("{} F", static_cast<int>(settings.temperature)));
  wind_direction->set_text(engine::format_fixed(settings.headwind_speed, 1) + " MPH");
  // A direction of 0 turns the icon by 180 degrees, and larger directions turn it back towards 0.
  wind_icon->set_local_euler({0, 0, half_turn - settings.headwind_direction});
}

}  // namespace kelvara
