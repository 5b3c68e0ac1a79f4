/*
 * Draws a random hour for a time-of-day mode, and a random sky, wind and temperature from a table
 * of climates. One draw picks the row, and further draws settle the details within it.
 */
#include "simulation/weather/tod_weather_settings.h"

#include "engine/core/random.h"
#include "saves/core_data.h"

namespace kelvara {
namespace {

using engine::atmosphere_type;
using engine::vec2;
using clouds = engine::cloud_type;
using rain = engine::rain_type;

// By `tod_mode`.
const std::array<vec2, 5> hour_ranges{{{8, 18}, {6, 9}, {11, 14}, {17, 20}, {0, 4}}};

// Rows must stand in ascending order of up_to and end with 1, because the search relies on both.
struct climate {
  float up_to;  ///< The highest draw that picks it.
  kelvara::rain rain;
  atmosphere_type atmosphere;
  clouds first_clouds;
  float first_chance;
  clouds other_clouds;
  vec2 temperature;
  vec2 wind;
};

// clang-format off
const std::array<climate, 4> climates{{
    {0.025f, rain::none,  atmosphere_type::fog,   clouds::overcast,  1,    clouds::overcast, {68, 75}, {5, 8}},
    {0.05f,  rain::none,  atmosphere_type::fog,   clouds::scattered, 0.5f, clouds::broken,   {68, 75}, {0.5f, 2}},
    {0.1f,   rain::light, atmosphere_type::clear, clouds::scattered, 0.5f, clouds::broken,   {68, 75}, {2, 5}},
    {1,      rain::none,  atmosphere_type::clear, clouds::few,       0.2f, clouds::none,     {72, 85}, {0.5f, 2.5f}},
}};
// clang-format on

float draw_whole(vec2 range) {
  // Rounds to whole numbers, so a wind range of 0.5 to 2.5 can give 0, 1 or 2 with the default
  // rounding.
  return std::nearbyint(engine::random().range(range.x, range.y));
}

}  // namespace

void tod_weather_settings::generate_weather() {
  engine::random_source& random = engine::random();
  // Takes the first row whose limit is not below the draw: 0.03 picks the second row, 0.5 the
  // last.
  const climate& day = *std::ranges::lower_bound(climates, random.value(), {}, &climate::up_to);
  // A chance of 1 settles it without using up a draw.
  const bool first = day.first_chance >= 1 || random.value() < day.first_chance;
  rain_type = day.rain;
  cloud_type = first ? day.first_clouds : day.other_clouds;
  atomsphere_type = day.atmosphere;
  temperature = draw_whole(day.temperature);
  headwind_speed = draw_whole(day.wind);
  headwind_direction = static_cast<float>(random.range(0, 360));
}

float tod_weather_settings::generate_random_time(tod_mode mode) {
  const auto index = static_cast<std::size_t>(mode);
  // A mode outside the table gives hour 0.
  return index < hour_ranges.size()
             ? engine::random().range(hour_ranges[index].x, hour_ranges[index].y)
             : 0;
}

}  // namespace kelvara
