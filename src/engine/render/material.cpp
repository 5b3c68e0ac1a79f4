/*
 * Stores a material's parameters by name and answers lookups from the stored values, then a table
 * of defaults, then zero. Numbers and colours share one map of four floats with a colour flag;
 * textures have a map of their own. Each write through a setter takes a new revision, by which a
 * change can be noticed.
 */
#include "engine/render/material.h"

#include <array>

#include "engine/render/color_space.h"
#include "engine/render/revision.h"

namespace kelvara::engine {
namespace {

struct parameter_default {
  std::string_view name;
  // Numbers left out are zero, so {0.5f} is (0.5, 0, 0, 0); a float parameter lives in the first.
  std::array<float, 4> numbers;
  bool is_color = false;
};

// Every other parameter starts at zero.
constexpr std::array<parameter_default, 9> defaults{{
    {"_Color", {1, 1, 1, 1}, true},
    {"_EmissionColor", {0, 0, 0, 1}, true},
    {"_DecalColor", {1, 1, 1, 1}, true},
    {"_DecalColor2", {1, 1, 1, 1}, true},
    {"_Albedo_ST", {1, 1, 0, 0}},
    {"_Decal_ST", {1, 1, 0, 0}},
    {"_Decal2_ST", {1, 1, 0, 0}},
    {"_Roughness", {0.5f}},
    {"_ClearCoatRoughness", {0.04f}},
}};

constexpr float paint_metallic = 0.45f;
constexpr float paint_roughness = 0.36f;

// Both find and store go through this, so that a value written under one name is read back under
// the other. Texture names do not.
std::string_view canonical(std::string_view parameter) {
  return parameter == "_AlbedoColor" ? "_Color" : parameter;
}

}  // namespace

material material::standard(color tint, float metallic, float roughness) {
  material result;
  result.set_main_color(tint);
  result.set_float("_Metallic", metallic);
  result.set_float("_Roughness", roughness);
  return result;
}

material material::paint(color tint) {
  material result = standard(tint, paint_metallic, paint_roughness);
  result.set_float("_ClearCoat", 1);
  return result;
}

material material::unlit(color tint, blend_mode blend) {
  material result;
  result.shader = "unlit";
  result.blend = blend;
  result.set_main_color(tint);
  return result;
}

void material::set_float(std::string_view parameter, float value) {
  store(parameter, {vec4{value, 0, 0, 0}});
}

// The flag comes from the stored value or, before any write, from the defaults, so "_Color"
// written as a vector is still converted to linear light.
void material::set_vector(std::string_view parameter, vec4 value) {
  // A colour stays a colour when it is written as four numbers.
  store(parameter, {value, find(parameter).is_color});
}

void material::set_color(std::string_view parameter, color value) {
  store(parameter, {vec4{value.r, value.g, value.b, value.a}, true});
}

void material::set_texture(std::string_view parameter, std::shared_ptr<const texture> value) {
  textures_.insert_or_assign(std::string{parameter}, std::move(value));
  // Taken even when the same texture is set again.
  revision_ = next_revision();
}

void material::set_main_texture(std::shared_ptr<const texture> value) {
  set_texture("_MainTex", std::move(value));
}

vec4 material::get_vector(std::string_view parameter) const {
  return find(parameter).numbers;
}

color material::get_color(std::string_view parameter) const {
  const vec4 channels = get_vector(parameter);
  return {channels.r, channels.g, channels.b, channels.a};
}

// Null when nothing was set under the name; the table of defaults holds no textures.
std::shared_ptr<const texture> material::get_texture(std::string_view parameter) const {
  const auto found = textures_.find(parameter);
  return found != textures_.end() ? found->second : nullptr;
}

// The getters return numbers as they were stored; only here is a colour converted. A roughness of
// 0.36 passes unchanged.
vec4 material::shader_value(std::string_view parameter) const {
  const setting found = find(parameter);
  return found.is_color ? to_linear(get_color(parameter)) : found.numbers;
}

material::setting material::find(std::string_view parameter) const {
  parameter = canonical(parameter);
  if (const auto found = values_.find(parameter); found != values_.end()) {
    return found->second;
  }
  for (const auto& [default_name, numbers, is_color] : defaults) {
    if (default_name == parameter) {
      return {vec4{numbers[0], numbers[1], numbers[2], numbers[3]}, is_color};
    }
  }
  return {};
}

void material::store(std::string_view parameter, setting stored) {
  values_.insert_or_assign(std::string{canonical(parameter)}, stored);
  revision_ = next_revision();
}

}  // namespace kelvara::engine
