#pragma once

#include "engine/render/sky/sky_look.h"

namespace kelvara {

enum class tod_mode;

/// A time of day and its weather. A two-player room sends one to both players.
struct tod_weather_settings {
  /// With neither flag the hour is drawn; `use_static_time` wins over the other.
  bool use_device_time = false;
  bool use_static_time = false;
  float static_time = 0;
  int hour = 0;  ///< Only carried along.
  bool disable_lens_flare = false;
  bool randomize_weather = false;
  engine::rain_type rain_type = engine::rain_type::none;
  engine::cloud_type cloud_type = engine::cloud_type::none;
  engine::atmosphere_type atomsphere_type = engine::atmosphere_type::clear;
  float headwind_speed = 0;      ///< mph
  float headwind_direction = 0;  ///< Degrees.
  float temperature = 0;         ///< Fahrenheit.

  /// Draws the sky, the wind and the temperature. Nine days in ten are clear.
  void generate_weather();
  static float generate_random_time(tod_mode mode);
};

}  // namespace kelvara
