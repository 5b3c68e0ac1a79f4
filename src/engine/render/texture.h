#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace kelvara::engine {

/// A picture in memory: sRGB with straight alpha, four bytes a pixel, top row first.
/// Texture coordinates run from (0, 0) at its top left. It is shared by `std::shared_ptr`.
struct texture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  /// With no `pixels`: the PNG or JPEG file that holds them, at `width` x `height`. The renderer
  /// decodes it only to upload it and lets the pixels go at once, so that a model's pictures are
  /// not kept twice, once here and once by the graphics driver. Nothing reads them on the CPU.
  std::shared_ptr<const std::vector<std::uint8_t>> encoded;
  bool repeat = false;
  bool mipmaps = false;
  /// The pixels are numbers for a shader (slopes, masks), to be read without sRGB decoding.
  bool linear = false;
  /// Raise it after changing the pixels or the size, and the renderer takes them anew.
  std::uint32_t version = 0;
};

}  // namespace kelvara::engine
