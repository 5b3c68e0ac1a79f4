#include "engine/render/water/sky_mirror.h"

#include "engine/core/math.h"

namespace kelvara::engine {
namespace {

constexpr int size = 256;
/// A direction lies at xz / (1 + squeeze * y), which gives most of the disc to the low sky.
constexpr float squeeze = 3;

vec3 direction_at(vec2 on_disc) {
  const float reach = glm::dot(on_disc, on_disc);
  if (reach >= 1) {
    return glm::normalize(vec3{on_disc.x, 0, on_disc.y});
  }
  // The positive root of reach * (1 + squeeze * y)^2 + y^2 = 1.
  const float leading = reach * squeeze * squeeze + 1;
  const float y = (std::sqrt(leading - reach) - reach * squeeze) / leading;
  const vec2 level = on_disc * (1 + squeeze * y);
  return {level.x, y, level.y};
}

}  // namespace

sky_mirror::sky_mirror(const environment& source) : picture(std::make_shared<texture>()) {
  std::vector<vec3> radiances;
  radiances.reserve(std::size_t{size} * size);
  gain = 1e-3f;
  for (int texel = 0; texel < size * size; ++texel) {
    const vec2 on_disc = (vec2{texel % size, texel / size} + 0.5f) * (2.0f / size) - 1.0f;
    const vec3 radiance = radiances.emplace_back(source.radiance(direction_at(on_disc)));
    gain = std::max({gain, radiance.r, radiance.g, radiance.b});
  }

  picture->width = size;
  picture->height = size;
  picture->linear = true;
  // The water blurs it where the ripples make the reflection swing faster than a pixel.
  picture->mipmaps = true;
  for (const vec3& radiance : radiances) {
    for (const float channel : {radiance.r, radiance.g, radiance.b, gain}) {
      const float root = std::sqrt(clamp01(channel / gain));
      picture->pixels.push_back(static_cast<std::uint8_t>(std::lround(root * 255)));
    }
  }
}

}  // namespace kelvara::engine
