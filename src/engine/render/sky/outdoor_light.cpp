/*
 * Works out the colour seen in a given direction from the middle of a lake and hands that function
 * to environment::from_function to make an image-based light. outdoor_light first fits the shore
 * and water colours to the current daylight; lake_view then picks mirrored sky, shore or cloudy
 * sky by the direction's height.
 */
#include "engine/render/sky/outdoor_light.h"

#include "engine/render/sky/sky_dome.h"

namespace kelvara::engine {
namespace {

const vec3 lake_albedo{0.03f, 0.11f, 0.16f};

/// The sine of the skyline's elevation. A course runs along z, so its banks loom highest abeam.
float skyline(float heading) {
  // This is 0 along z and 1 across it, so the base height runs from 0.022 to 0.082. The three hill
  // weights add up to 1, which keeps the ripple within a quarter either way, and their
  // whole-number frequencies let the line meet itself where the heading wraps.
  const float abeam = std::abs(std::sin(heading));
  const float hills = std::sin(heading * 7 + 1) * 0.5f + std::sin(heading * 17) * 0.3f +
                      std::sin(heading * 41 + 2) * 0.2f;
  return (0.022f + 0.06f * std::sqrt(abeam)) * (1 + 0.25f * hills);
}

vec3 texel_at(const texture& picture, vec2 uv) {
  const int x = static_cast<int>(glm::fract(uv.x) * static_cast<float>(picture.width));
  const int y = static_cast<int>(uv.y * static_cast<float>(picture.height));
  // fract of a tiny negative number can round up to 1, which makes x equal to the width; the
  // modulo brings it back to column 0.
  const std::size_t at = (static_cast<std::size_t>(y) * picture.width + x % picture.width) * 4;
  return vec3{picture.pixels[at], picture.pixels[at + 1], picture.pixels[at + 2]} / 255.0f;
}

struct lake_view {
  sky_look look;
  std::shared_ptr<const texture> clouds;
  vec3 shore;
  vec3 water;

  vec3 operator()(vec3 direction) const {
    if (direction.y < 0) {
      const vec3 mirrored_sky = look.clear_sky({direction.x, -direction.y, direction.z});
      // The reflection is strongest at the horizon, at 0.4, and fades below 0.01 straight down.
      return lerp(water, mirrored_sky, 0.4f * std::exp(direction.y * 4));
    }
    const float heading = std::atan2(direction.x, direction.z);
    const float top = skyline(heading);
    // The fill comes from overhead, where the water does not give it away.
    const vec3 above = cloudy_sky(direction, heading) +
                       look.fill * (1.6f * glm::smoothstep(0.5f, 0.85f, direction.y));
    return lerp(shore, above, inverse_lerp(top * 0.75f, top * 1.25f, direction.y));
  }

  // The same sum as the sky's shader makes.
  vec3 cloudy_sky(vec3 direction, float heading) const {
    const vec3 clear = look.clear_sky(direction);
    if (!clouds) {
      return clear;
    }
    const vec3 cloud = texel_at(*clouds, cloud_uv(heading, std::asin(clamp01(direction.y))));
    const vec3 covered = clear * (1 - cloud.b) + look.cloud_shade * cloud.b +
                         look.cloud_lit * lerp(cloud.r, cloud.g, look.low_sun);
    return lerp(clear, covered, direction.y / (direction.y + 0.03f + look.haze * 0.5f));
  }
};

}  // namespace

std::shared_ptr<const environment> outdoor_light(const sky_look& look,
                                                 std::shared_ptr<const texture> clouds,
                                                 vec3 shore) {
  const vec3 daylight = (look.zenith + look.horizon) / 2.0f + look.light * 0.3f;
  // Haze pulls the shore towards the fog: by 8% in clear air and 78% at full haze.
  const vec3 hazy_shore = lerp(shore * daylight, look.fog_color(), 0.08f + 0.7f * look.haze);
  return environment::from_function(
      lake_view{look, std::move(clouds), hazy_shore, lake_albedo * daylight + look.fill * 0.3f});
}

}  // namespace kelvara::engine
