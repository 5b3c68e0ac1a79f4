#pragma once

#include <cstdint>
#include <vector>

namespace kelvara::engine {

/// A picture in memory: sRGB with straight alpha, four bytes a pixel, top row first.
/// Texture coordinates run from (0, 0) at its top left. It is shared by `std::shared_ptr`.
struct texture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  bool repeat = false;
  bool mipmaps = false;
  /// The pixels are numbers for a shader (slopes, masks), to be read without sRGB decoding.
  bool linear = false;
  /// Raise it after changing the pixels or the size, and the renderer takes them anew.
  std::uint32_t version = 0;
};

}  // namespace kelvara::engine
