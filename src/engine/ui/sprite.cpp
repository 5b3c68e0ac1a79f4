/*
 * Finds sprites by name and reads their files only when asked. The library lists the sprites
 * folder once, when it is built, and find adds other pictures as they are requested by path. Each
 * sprite remembers its measured size, but not its pixels.
 */
#include "engine/ui/sprite.h"

#include <filesystem>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/texture_files.h"

namespace kelvara::engine::ui {
namespace {

constexpr std::string_view extension = ".png";

}  // namespace

ivec2 sprite::pixel_size() const {
  if (pixel_size_.x == 0) {
    // A width of 0 means not yet measured. An unreadable file counts as one pixel, so it is not
    // tried again.
    pixel_size_ = picture_size(assets::path_of(path_)).value_or(ivec2{1, 1});
  }
  return pixel_size_;
}

texture sprite::load() const {
  const std::optional<bytes> file = assets::read(path_);
  if (std::optional<texture> picture = file ? decode_texture(*file) : std::nullopt) {
    return std::move(*picture);
  }
  log::error("The sprite {} cannot be read.", path_);
  return {.width = 1, .height = 1, .pixels = {0, 0, 0, 0}};
}

sprite_library::sprite_library() {
  const std::filesystem::path root = assets::path_of("sprites");
  // With an error code, a missing folder gives an empty library instead of an exception.
  std::error_code no_folder;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root, no_folder)) {
    if (entry.path().extension() == extension) {
      const std::string name = entry.path().stem();
      // Subfolders are not part of the name; of two files with the same stem, the first one met
      // stays.
      sprites_.try_emplace(name, name, "sprites" / entry.path().lexically_relative(root));
    }
  }
}

const sprite* sprite_library::find(std::string_view name) {
  if (const auto known = sprites_.find(name); known != sprites_.end()) {
    return &known->second;
  }
  const std::string key{name};
  const std::string path = key + std::string(extension);
  if (name.find('/') == name.npos || !assets::exists(path)) {
    return nullptr;
  }
  // Map entries do not move, so pointers handed out earlier stay valid.
  return &sprites_.try_emplace(key, key, path).first->second;
}

std::vector<std::string> sprite_library::names() const {
  std::vector<std::string> result;
  for (const auto& [name, picture] : sprites_) {
    result.push_back(name);
  }
  return result;
}

const sprite* find_sprite(std::string_view name) {
  return the<sprite_library>().find(name);
}

}  // namespace kelvara::engine::ui
