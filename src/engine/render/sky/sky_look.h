#pragma once

#include <string>
#include <vector>

#include "engine/core/data_node.h"

namespace kelvara::engine {

// These numbers are sent between players.
enum class cloud_type { none, few, scattered, broken, overcast };
enum class atmosphere_type { clear, storm, dust, fog };
enum class rain_type { none, light, heavy };

struct sky_weather {
  cloud_type clouds = cloud_type::none;
  atmosphere_type atmosphere = atmosphere_type::clear;
  rain_type rain = rain_type::none;

  bool operator==(const sky_weather&) const = default;
};

/// The linear colours of the sky for one height of the sun.
struct sky_palette {
  vec3 zenith;
  vec3 horizon;
  /// Added around the sun, or the moon.
  vec3 glow;
  vec3 cloud_lit;
  vec3 cloud_shade;
  /// The sun's or the moon's light.
  vec3 light;
  /// Light from no visible source, which keeps shade neutral and a night race readable.
  vec3 fill;
};

/// The sky at one hour in one weather: all that the dome, the light and the fog are made from.
struct sky_look : sky_palette {
  vec3 sun_direction;
  vec3 moon_direction;
  /// Towards whichever of the two lights the scene.
  vec3 light_direction;
  std::string cloud_texture;
  /// Each from 0 to 1.
  float night = 0;
  float low_sun = 0;
  float sunshine = 1;
  float haze = 0;

  /// The sky without its clouds.
  vec3 clear_sky(vec3 direction) const;
  /// How much the glow reaches in that direction, from 0 to 1.
  float glow_share(vec3 direction) const;
  vec3 fog_color() const;
};

/// The sun's path and the colours that go with it, from assets/data/sky.json.
class sky_almanac {
 public:
  explicit sky_almanac(const data_node& node);

  /// Any hour is taken round the clock, and a state that does not exist as the nearest that does.
  sky_look look_at(float hour, sky_weather weather) const;

 private:
  /// What a cloud cover, an atmosphere or a rain does to a fine day.
  struct veil {
    std::string texture;
    float sunshine = 1;
    float grey = 0;
    float brightness = 1;
    float haze = 0;
    vec3 tint{1};

    void draw_over(sky_look& look) const;
  };

  static std::vector<veil> read_veils(const data_node& list, std::size_t count);
  /// The sun's heading and elevation in degrees.
  vec2 sun_angles(float hour) const;
  sky_palette palette_at(float elevation) const;

  float sunrise_hour_;
  float sunset_hour_;
  float highest_elevation_;
  float sunrise_heading_;
  float sunset_heading_;
  vec2 moon_angles_;
  std::vector<std::pair<float, sky_palette>> palettes_;  // by rising elevation
  std::vector<veil> clouds_;
  std::vector<veil> atmospheres_;
  std::vector<veil> rains_;
};

}  // namespace kelvara::engine
