#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/system.h"
#include "engine/render/texture.h"

namespace kelvara::engine {

/// From the bytes of a PNG or JPEG file; nothing when they are neither.
std::optional<texture> decode_texture(std::span<const std::uint8_t> file);
/// A picture that keeps `file` encoded (see `texture::encoded`); nothing when its header is not
/// that of a PNG or JPEG file.
std::optional<texture> encoded_texture(std::vector<std::uint8_t> file);
/// A picture's pixels as `texture::pixels` lays them out, decoded when it holds only its file;
/// empty when that file cannot be decoded at the size that its header gave.
std::vector<std::uint8_t> pixels_of(const texture& picture);
/// Reads only the header of a PNG or JPEG file.
std::optional<ivec2> picture_size(const std::string& path);

[[nodiscard]] bool save_png(const texture& picture, const std::string& path);

/// The pictures under assets/textures, each read once: `the<texture_library>()`.
class texture_library : public system {
 public:
  /// By a name such as "decals/flames", with mipmaps. A missing one logs an error and is null.
  std::shared_ptr<const texture> get(const std::string& name, bool repeat = false);

 private:
  std::map<std::pair<std::string, bool>, std::shared_ptr<const texture>> loaded_;
};

}  // namespace kelvara::engine
