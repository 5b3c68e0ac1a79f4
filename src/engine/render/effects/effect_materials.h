#pragma once

#include <string>

#include "engine/render/material.h"

/// The materials that effects share. Textures are named as in `texture_library`.
namespace kelvara::engine::effect_materials {

/// Blended, and lit alike from all sides.
material spray(const std::string& texture_name, bool repeat = false);
/// Added to the picture, through any fog.
material glare(const std::string& texture_name);
material unlit(const std::string& texture_name, blend_mode blend);

/// A repeating texture of numbers rather than colours; null, and logged, when it is missing.
std::shared_ptr<const texture> load_data_texture(const std::string& name, bool mipmaps);

}  // namespace kelvara::engine::effect_materials
