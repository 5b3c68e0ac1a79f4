/*
 * Finds the compiled package for a shader name and blend mode, builds the Filament material and
 * notes which parameters a scene material fills in. `choose_for` first narrows "standard" to a
 * cheaper variant where the look allows it, then goes through `get`, which keeps each result in
 * `loaded_` and calls `load` only on a miss.
 */
#include "engine/render/filament/shader_library.h"

#include <array>
#include <cctype>

#include "engine/core/log.h"
#include "engine/render/filament/shader_packages.h"

namespace kelvara::engine::gpu {
namespace {

// Indexed by the value of `blend_mode`, so the order must follow that enumeration.
constexpr std::array blend_suffixes{".opaque", ".masked", ".transparent", ".add"};

// A surface rougher and less metallic than this shows no highlight that anyone would miss.
constexpr float matte_roughness = 0.62f;
constexpr float matte_metallic = 0.15f;

std::span<const char> find_package(const std::string& name, blend_mode blend) {
  const auto& packages = shader_packages();
  // The package for the exact blend mode wins: "matte.masked" is tried before plain "matte".
  for (const std::string& key : {name + blend_suffixes.at(static_cast<std::size_t>(blend)), name}) {
    if (const auto found = packages.find(key); found != packages.end()) {
      return found->second;
    }
  }
  log::error("There is no shader named {}.", name);
  // This relies on a package for "unlit" being there, since only finding one ends the recursion.
  return find_package("unlit", blend);
}

std::string_view standard_variant(const material& look) {
  const bool coated =
      look.get_float("_ClearCoat") > 0 || look.get_texture("_Decal") || look.get_texture("_Decal2");
  if (coated && look.blend == blend_mode::opaque) {
    return "paint";
  }
  // An opaque look with roughness 0.7 and metallic 0.1 becomes "matte"; a transparent one with the
  // same numbers stays "standard".
  const bool solid = look.blend == blend_mode::opaque || look.blend == blend_mode::masked;
  const bool matte = look.get_float("_Roughness") >= matte_roughness &&
                     look.get_float("_Metallic") <= matte_metallic;
  return solid && matte ? "matte" : "standard";
}

}  // namespace

const shader& shader_library::get(std::string_view name, blend_mode blend) {
  // The result is kept under the name asked for, so an unknown name is logged once for each blend
  // mode, not every frame. References into a `std::map` stay valid while others are added, so
  // callers may hold on to the shader.
  const auto [entry, is_new] = loaded_.try_emplace({std::string{name}, blend});
  if (is_new) {
    entry->second = load(name, blend);
  }
  return entry->second;
}

const shader& shader_library::choose_for(const material& look) {
  return get(look.shader == "standard" ? standard_variant(look) : look.shader, look.blend);
}

shader shader_library::load(std::string_view name, blend_mode blend) {
  const std::span<const char> package = find_package(std::string{name}, blend);
  shader result{
      own(engine_,
          filament::Material::Builder().package(package.data(), package.size()).build(engine_))};

  std::vector<filament::Material::ParameterInfo> declared(result.program->getParameterCount());
  result.program->getParameters(declared.data(), declared.size());
  // A number declared as "Roughness" is listed with the material name "_Roughness", while
  // "vignette" is passed over.
  for (const auto& parameter : declared) {
    // Capitalised parameters come from the material; the renderer sets the others itself.
    if (std::isupper(parameter.name[0]) != 0) {
      (parameter.isSampler ? result.textures : result.numbers)
          .push_back({parameter, std::string{"_"} + parameter.name});
    }
  }
  return result;
}

}  // namespace kelvara::engine::gpu
