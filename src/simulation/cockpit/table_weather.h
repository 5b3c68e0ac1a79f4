#pragma once

#include <string>
#include <string_view>

#include "framework/prelude.h"

namespace kelvara {

struct tod_weather_settings;

/// "1:45 PM" for 13.75.
std::string clock_text(float hour);

/// The sky in a word and a picture.
struct sky_report {
  std::string_view word;
  std::string_view icon;
  bool clouds = false;
};
sky_report describe_sky(const tod_weather_settings& settings, float hour);

/// The time, the sky, the temperature and the headwind of a race.
class table_weather : public component {
 public:
  /// Shows the current weather.
  void load_metadata();

  ui::label* time = nullptr;
  ui::label* weather_description = nullptr;
  ui::label* wind_direction = nullptr;
  ui::label* temperature = nullptr;
  ui::image* icon_weather = nullptr;
  scene_object* clouds = nullptr;
  scene_object* wind_icon = nullptr;
};

}  // namespace kelvara
