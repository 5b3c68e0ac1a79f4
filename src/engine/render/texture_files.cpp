/*
 * Moves pictures between image files and textures through stb_image. decode_texture unpacks a file
 * at once, encoded_texture reads its header and keeps the bytes, and pixels_of serves both kinds;
 * texture_library keeps what it has loaded.
 */
#include "engine/render/texture_files.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/assets.h"
#include "engine/core/log.h"

namespace kelvara::engine {
namespace {

constexpr int channels = 4;

std::shared_ptr<const texture> load(const std::string& name, bool repeat) {
  const auto file = assets::read("textures/" + name + ".png");
  auto picture = file ? decode_texture(*file) : std::nullopt;
  if (!picture) {
    log::error("Texture {} is missing or unreadable.", name);
    return nullptr;
  }
  picture->repeat = repeat;
  picture->mipmaps = true;
  return std::make_shared<const texture>(std::move(*picture));
}

}  // namespace

std::optional<texture> decode_texture(std::span<const std::uint8_t> file) {
  texture picture;
  // The last argument makes stb give four bytes a pixel whatever the file holds, and the deleter
  // frees them on both ways out.
  const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels{
      stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &picture.width,
                            &picture.height, nullptr, channels),
      &stbi_image_free};
  if (!pixels) {
    return std::nullopt;
  }
  // Widened before multiplying, so that the product is not worked out in int.
  const auto size = static_cast<std::size_t>(picture.width) * picture.height * channels;
  picture.pixels.assign(pixels.get(), pixels.get() + size);
  return picture;
}

std::optional<texture> encoded_texture(std::vector<std::uint8_t> file) {
  texture picture;
  if (stbi_info_from_memory(file.data(), static_cast<int>(file.size()), &picture.width,
                            &picture.height, nullptr) == 0 ||
      picture.width <= 0 || picture.height <= 0) {
    return std::nullopt;
  }
  picture.encoded = std::make_shared<const std::vector<std::uint8_t>>(std::move(file));
  return picture;
}

std::vector<std::uint8_t> pixels_of(const texture& picture) {
  if (!picture.pixels.empty() || !picture.encoded) {
    return picture.pixels;
  }
  std::optional<texture> decoded = decode_texture(*picture.encoded);
  // A size other than the header's counts as a failure, so that the result fits the picture's
  // width and height.
  if (!decoded || decoded->width != picture.width || decoded->height != picture.height) {
    return {};
  }
  return std::move(decoded->pixels);
}

std::optional<ivec2> picture_size(const std::string& path) {
  ivec2 size;
  const bool readable = stbi_info(path.c_str(), &size.x, &size.y, nullptr) != 0;
  return readable ? std::optional(size) : std::nullopt;
}

bool save_png(const texture& picture, const std::string& path) {
  // Rows are packed without padding, so a picture 256 wide has a stride of 1024.
  return stbi_write_png(path.c_str(), picture.width, picture.height, channels,
                        picture.pixels.data(), picture.width * channels) != 0;
}

std::shared_ptr<const texture> texture_library::get(const std::string& name, bool repeat) {
  // The key includes repeat, so a picture asked for both ways is held as two textures. A failed
  // load is stored as null, so its error is logged once and the file is not tried again.
  const auto [entry, is_new] = loaded_.try_emplace({name, repeat});
  if (is_new) {
    entry->second = load(name, repeat);
  }
  return entry->second;
}

}  // namespace kelvara::engine
