#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace kelvara::engine {

enum class blend_mode { opaque, masked, transparent, additive };

/// How a surface looks: a shader and the values of its named parameters. It is a plain value, so a
/// copy can be recoloured without touching the original; renderers share one by `std::shared_ptr`.
///
/// The shaders "standard" and "unlit" read, with these defaults:
///   "_Color" (also called "_AlbedoColor"), white     "_MainTex", white
///   "_EmissionColor", black; "_MainTex" tints it     "_Albedo_ST", scale and offset (1, 1, 0, 0)
///   "_MainTexOffset", added to that offset
/// "standard" also reads "_Metallic" (0) and "_Roughness" (0.5) and, when it is opaque:
///   "_ClearCoat" (0), "_ClearCoatRoughness" (0.04)
///   "_Decal", "_DecalColor", "_Decal_ST" and "_Decal2", "_DecalColor2", "_Decal2_ST"
/// Any other shader is a file in filament/shaders, which spells its parameters without the "_".
class material {
 public:
  static material standard(color tint, float metallic = 0, float roughness = 0.5f);
  /// Candy paint under a clear coat.
  static material paint(color tint);
  static material unlit(color tint = colors::white, blend_mode blend = blend_mode::opaque);

  std::string name;
  std::string shader = "standard";
  blend_mode blend = blend_mode::opaque;
  bool double_sided = false;
  /// Off, the surface shows through whatever is in front of it.
  bool depth_test = true;

  void set_float(std::string_view parameter, float value);
  void set_vector(std::string_view parameter, vec4 value);
  /// The shader gets it as linear light. Channels may go above 1, to glow.
  void set_color(std::string_view parameter, color value);
  void set_texture(std::string_view parameter, std::shared_ptr<const texture> value);

  float get_float(std::string_view parameter) const { return get_vector(parameter).x; }
  vec4 get_vector(std::string_view parameter) const;
  color get_color(std::string_view parameter) const;
  std::shared_ptr<const texture> get_texture(std::string_view parameter) const;

  color main_color() const { return get_color("_Color"); }
  void set_main_color(color value) { set_color("_Color", value); }
  void set_main_texture(std::shared_ptr<const texture> value);
  vec2 texture_offset() const { return get_vector("_MainTexOffset"); }
  void set_texture_offset(vec2 offset) { set_vector("_MainTexOffset", {offset, 0, 0}); }

  /// A parameter as its shader is to see it.
  vec4 shader_value(std::string_view parameter) const;
  /// Changes whenever a parameter does.
  std::uint64_t revision() const { return revision_; }

 private:
  /// What one parameter holds.
  struct setting {
    vec4 numbers;
    bool is_color = false;
  };

  setting find(std::string_view parameter) const;
  void store(std::string_view parameter, setting stored);

  std::map<std::string, setting, std::less<>> values_;
  std::map<std::string, std::shared_ptr<const texture>, std::less<>> textures_;
  std::uint64_t revision_ = 0;
};

}  // namespace kelvara::engine
