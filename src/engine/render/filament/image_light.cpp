/*
 * Samples an environment once at the centre of each texel of a cube map and uses that sample
 * twice: as a pixel for Filament to prefilter into rougher reflection levels, and as a weighted
 * share of nine diffuse harmonics. The constructor does all the work and keeps no reference to the
 * environment. The resulting light refers to the reflections texture, which is declared before it
 * and so is destroyed after it.
 */
#include "engine/render/filament/image_light.h"

#include <array>
#include <bit>

#include <glm/gtc/constants.hpp>

#include "engine/render/filament/convert.h"

namespace kelvara::engine::gpu {
namespace {

constexpr int harmonic_bands = 3;
constexpr std::size_t harmonic_count = 9;
constexpr std::uint16_t filter_samples = 16;

using harmonics = std::array<filament::math::float3, harmonic_count>;

// A cube face as its outward direction and the directions in which its columns and rows advance.
struct cube_face {
  vec3 out;
  vec3 across;
  vec3 down;
};

// The order is +X, -X, +Y, -Y, +Z, -Z, and the upload relies on it because texels are appended
// face by face.
constexpr std::array<cube_face, 6> cube_faces{{
    {{1, 0, 0}, {0, 0, -1}, {0, -1, 0}},
    {{-1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, 0, 1}, {1, 0, 0}, {0, -1, 0}},
    {{0, 0, -1}, {-1, 0, 0}, {0, -1, 0}},
}};

// Filament's harmonic polynomials at `n`, each times its normalisation squared and its band's
// share of a cosine lobe, so that summing radiance against them gives diffuse light directly.
std::array<float, harmonic_count> diffuse_weights(vec3 n) {
  // The first weight is 1 / (4 pi): a uniform radiance of 1 over the whole sphere sums to 1.
  return {0.0795775f,
          0.1591549f * n.y,
          0.1591549f * n.z,
          0.1591549f * n.x,
          0.2984155f * n.y * n.x,
          0.2984155f * n.y * n.z,
          0.0248680f * (3.0f * n.z * n.z - 1.0f),
          0.2984155f * n.z * n.x,
          0.0746039f * (n.x * n.x - n.y * n.y)};
}

struct sampled_environment {
  std::vector<vec3> texels;
  harmonics diffuse{};

  // `point` lies on the cube of half-size 1, in the middle of a texel of that `area`.
  void add(const environment& source, vec3 point, float area) {
    const float distance = glm::length(point);
    const vec3 direction = point / distance;
    // Negative radiance is raised to 0, since the texture's unsigned float format cannot hold it.
    const vec3 radiance = glm::max(source.radiance(mirrored(direction)), 0.0f);
    texels.push_back(radiance);

    // This is area over squared distance, times a cosine of 1 / distance for the texel's tilt.
    // Near a cube corner the distance is about 1.73, so a texel there counts about a fifth as much
    // as one at a face's centre.
    const float solid_angle = area / (distance * distance * distance);
    const auto weights = diffuse_weights(direction);
    for (std::size_t index = 0; index < harmonic_count; ++index) {
      diffuse[index] += to_filament(radiance * (weights[index] * solid_angle));
    }
  }
};

sampled_environment sample(const environment& source, std::uint32_t size) {
  sampled_environment result;
  const float step = 2.0f / static_cast<float>(size);
  for (const cube_face& face : cube_faces) {
    for (std::uint32_t texel = 0; texel < size * size; ++texel) {
      // With a size of 4 the step is 0.5 and the centres fall at -0.75, -0.25, 0.25 and 0.75.
      const vec2 at = (vec2{texel % size, texel / size} + 0.5f) * step - 1.0f;
      result.add(source, face.out + face.across * at.x + face.down * at.y, step * step);
    }
  }
  return result;
}

}  // namespace

image_light::image_light(filament::Engine& engine, const environment& source) {
  using filament::Texture;
  // Rounds up to a power of two, so 48 becomes 64 and 0 becomes 1; 64 then gets 7 levels, down to
  // a single texel.
  const std::uint32_t size = std::bit_ceil(static_cast<std::uint32_t>(source.resolution));
  sampled_environment sampled = sample(source, size);

  reflections_ = own(engine, Texture::Builder()
                                 .width(size)
                                 .height(size)
                                 .levels(static_cast<std::uint8_t>(std::bit_width(size)))
                                 .sampler(Texture::Sampler::SAMPLER_CUBEMAP)
                                 .format(Texture::InternalFormat::R11F_G11F_B10F)
                                 .build(engine));
  Texture::PrefilterOptions options;
  options.sampleCount = filter_samples;
  options.mirror = false;
  reflections_->generatePrefilterMipmap(
      engine,
      hand_over<Texture::PixelBufferDescriptor>(std::move(sampled.texels), Texture::Format::RGB,
                                                Texture::Type::FLOAT),
      Texture::FaceOffsets{size * size * sizeof(vec3)}, &options);

  light_ = own(engine, filament::IndirectLight::Builder()
                           .reflections(reflections_.get())
                           .irradiance(harmonic_bands, sampled.diffuse.data())
                           .intensity(1.0f)
                           .build(engine));
}

}  // namespace kelvara::engine::gpu
