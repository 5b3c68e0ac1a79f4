#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/system.h"

namespace kelvara::engine {
struct texture;
}

namespace kelvara::engine::ui {

/// A named picture. Its file is not read until it is measured or drawn.
class sprite {
 public:
  sprite(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}

  const std::string& name() const { return name_; }
  /// In canvas units: sprites are drawn at twice the size that they show at.
  vec2 size() const { return vec2(pixel_size()) / 2.0f; }
  ivec2 pixel_size() const;
  /// Decodes the file anew; an unreadable one is reported and gives one clear pixel.
  texture load() const;

 private:
  std::string name_;
  std::string path_;
  mutable ivec2 pixel_size_{0};
};

/// Every sprite under assets/sprites, by its file's name.
class sprite_library : public system {
 public:
  sprite_library();

  /// Null when there is none. A name with a folder, such as "textures/flags/chequered", is any
  /// other shipped PNG.
  const sprite* find(std::string_view name);
  std::vector<std::string> names() const;

 private:
  std::map<std::string, sprite, std::less<>> sprites_;
};

/// The current world's sprite of that name, or null.
const sprite* find_sprite(std::string_view name);

}  // namespace kelvara::engine::ui
