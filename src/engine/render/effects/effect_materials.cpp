/*
 * Builds the materials that effects draw with, and loads textures that hold data. The material
 * functions differ only in shader, blending and repeat, and take their textures from the shared
 * library. Data textures bypass it.
 */
#include "engine/render/effects/effect_materials.h"

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/texture_files.h"

namespace kelvara::engine::effect_materials {
namespace {

material textured(const char* shader, blend_mode blend, const std::string& name, bool repeat) {
  material look;
  look.shader = shader;
  look.blend = blend;
  look.set_main_texture(the<texture_library>().get(name, repeat));
  return look;
}

}  // namespace

material spray(const std::string& texture_name, bool repeat) {
  return textured("spray", blend_mode::transparent, texture_name, repeat);
}

material glare(const std::string& texture_name) {
  return textured("glare", blend_mode::additive, texture_name, false);
}

material unlit(const std::string& texture_name, blend_mode blend) {
  return textured("unlit", blend, texture_name, false);
}

// Each call reads and decodes the file again and returns a new texture, so keep the pointer.
std::shared_ptr<const texture> load_data_texture(const std::string& name, bool mipmaps) {
  const auto file = assets::read("textures/" + name + ".png");
  // A missing file and a failed decode both leave `picture` empty, so one check covers both.
  auto picture = file ? decode_texture(*file) : std::nullopt;
  if (!picture) {
    log::error("Texture {} is missing or unreadable.", name);
    return nullptr;
  }
  // These flags are set first because the finished texture is const.
  picture->linear = true;
  picture->repeat = true;
  picture->mipmaps = mipmaps;
  return std::make_shared<const texture>(std::move(*picture));
}

}  // namespace kelvara::engine::effect_materials
