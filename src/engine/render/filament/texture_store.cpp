/*
 * Keeps GPU images of the engine's textures, a separate one for each way a shader may read the
 * bytes, and points material parameters at them. A bind settles on the source or on white, finds
 * its entry in the cache for that use, decodes and uploads if the entry has no image or another
 * version, and sets the parameter with a fitting sampler. Changed pixels are therefore noticed
 * only through a changed version.
 */
#include "engine/render/filament/texture_store.h"

#include <bit>

#include <filament/TextureSampler.h>

#include "engine/core/log.h"
#include "engine/render/filament/convert.h"
#include "engine/render/texture_files.h"

namespace kelvara::engine::gpu {
namespace {

using filament::Texture;
using filament::TextureSampler;

constexpr std::size_t bytes_per_texel = 4;

// Raw pixels must fit the size exactly, so a 2x3 picture needs 24 bytes. Without raw pixels,
// encoded ones are enough.
bool is_whole(const texture& source) {
  return source.width > 0 && source.height > 0 &&
         (source.pixels.size() == bytes_per_texel * source.width * source.height ||
          (source.pixels.empty() && source.encoded));
}

// A stand-in for no texture at all is worth fetching in the cheapest way there is.
bool is_single_texel(const texture& source) {
  return source.pixels.size() == bytes_per_texel;
}

TextureSampler sampler_for(const texture& source, texel_use use) {
  using min_filter = TextureSampler::MinFilter;
  if (is_single_texel(source)) {
    return TextureSampler{TextureSampler::MagFilter::NEAREST};
  }
  // Blending two mip levels doubles the cost in software, and the screen's pictures do not move
  // through them.
  const min_filter mipmapped = use == texel_use::screen ? min_filter::LINEAR_MIPMAP_NEAREST
                                                        : min_filter::LINEAR_MIPMAP_LINEAR;
  return {
      source.mipmaps ? mipmapped : min_filter::LINEAR, TextureSampler::MagFilter::LINEAR,
      source.repeat ? TextureSampler::WrapMode::REPEAT : TextureSampler::WrapMode::CLAMP_TO_EDGE};
}

// Multiplying by alpha + 1 and shifting by 8 avoids a division by 255. Alpha 255 leaves a channel
// as it is, alpha 0 makes it 0, and 200 at alpha 127 becomes 200 * 128 >> 8 = 100.
void premultiply(std::vector<std::uint8_t>& pixels) {
  std::uint8_t* const end = pixels.data() + pixels.size();
  for (std::uint8_t* texel = pixels.data(); texel != end; texel += bytes_per_texel) {
    const unsigned alpha = texel[3] + 1U;
    for (int channel = 0; channel < 3; ++channel) {
      texel[channel] = static_cast<std::uint8_t>(texel[channel] * alpha >> 8);
    }
  }
}

}  // namespace

std::shared_ptr<const texture> texture_store::single_texel(std::uint8_t value) {
  return std::make_shared<const texture>(texture{1, 1, {value, value, value, value}});
}

void texture_store::bind(filament::MaterialInstance& instance, const char* sampler,
                         const std::shared_ptr<const texture>& source, texel_use use) {
  const auto& shown = source && is_whole(*source) ? source : white;
  // All 255 or all 0 comes out the same under each of the uses, so one entry serves them all.
  if (shown == white || shown == clear) {
    use = texel_use::data;
  }
  uploaded& twin = by_use_.at(static_cast<std::size_t>(use)).get(shown);
  const bool changed = !twin.image || twin.version != shown->version;
  // A failed decode leaves no image, which alone would count as changed at each bind. The flag and
  // the version together keep the same bytes from being decoded and logged again.
  if (changed && !(twin.undecodable && twin.version == shown->version)) {
    std::vector<std::uint8_t> pixels = pixels_of(*shown);
    twin.undecodable = pixels.empty();
    if (twin.undecodable) {
      log::error("A {}x{} picture cannot be decoded; it is drawn white.", shown->width,
                 shown->height);
      twin.image = nullptr;
      twin.version = shown->version;
    } else {
      upload(*shown, std::move(pixels), use, twin);
    }
  }
  if (twin.undecodable) {
    bind(instance, sampler, white, use);
    return;
  }
  instance.setParameter(sampler, twin.image.get(), sampler_for(*shown, use));
}

void texture_store::upload(const texture& source, std::vector<std::uint8_t> pixels, texel_use use,
                           uploaded& twin) {
  const auto width = static_cast<std::uint32_t>(source.width);
  const auto height = static_cast<std::uint32_t>(source.height);
  // New pixels of the same size refill the image that is there; another size needs a new one.
  if (!twin.image || twin.image->getWidth() != width || twin.image->getHeight() != height) {
    // The bit width of the longer side counts the levels down to 1x1: 256 gives 9, and so does
    // 300.
    const auto levels = source.mipmaps ? std::bit_width(std::max(width, height)) : 1;
    twin.image =
        own(engine_, Texture::Builder()
                         .width(width)
                         .height(height)
                         .levels(static_cast<std::uint8_t>(levels))
                         .format(use == texel_use::light ? Texture::InternalFormat::SRGB8_A8
                                                         : Texture::InternalFormat::RGBA8)
                         .build(engine_));
  }

  // The vector is this call's own copy, so the source keeps its unmultiplied bytes for other uses.
  if (use == texel_use::screen) {
    premultiply(pixels);
  }
  twin.image->setImage(engine_, 0,
                       hand_over<Texture::PixelBufferDescriptor>(
                           std::move(pixels), Texture::Format::RGBA, Texture::Type::UBYTE));
  if (twin.image->getLevels() > 1) {
    twin.image->generateMipmaps(engine_);
  }
  twin.version = source.version;
}

void texture_store::end_frame() {
  for (auto& cache : by_use_) {
    cache.end_frame();
  }
}

}  // namespace kelvara::engine::gpu
