/*
 * Translates a glTF file's textures and materials into the engine's. All textures are read first,
 * in the file's order, because a material names its texture by its index in that list. The
 * materials follow, also in order, so the file's indices hold for the result too. An unreadable
 * image throws, and so does an index outside its list.
 */
#include <stdexcept>

#include "engine/render/color_space.h"
#include "engine/render/gltf/gltf.h"
#include "engine/render/texture_files.h"

namespace kelvara::engine::gltf {
namespace {

using texture_list = std::vector<std::shared_ptr<const texture>>;

std::shared_ptr<const texture> read_texture(const tinygltf::Model& file,
                                            const tinygltf::Texture& source) {
  // Kept encoded: the renderer decodes a picture only when it is first drawn.
  std::optional<texture> picture = encoded_texture(file.images.at(source.source).image);
  if (!picture) {
    throw std::runtime_error{"an image is unreadable"};
  }
  picture->mipmaps = true;
  // A glTF texture without a sampler repeats. Only the horizontal wrap is looked at, and anything
  // but clamping counts as repeating.
  picture->repeat = source.sampler < 0 ||
                    file.samplers.at(source.sampler).wrapS != TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE;
  return std::make_shared<const texture>(std::move(*picture));
}

// Numbers that are missing keep the start values, so a colour of three gets an alpha of 1; those
// past the fourth are dropped.
vec4 to_vector(const std::vector<double>& numbers) {
  vec4 vector{0, 0, 0, 1};
  std::copy_n(numbers.begin(), std::min<std::size_t>(numbers.size(), 4), &vector.x);
  return vector;
}

float extension_number(const tinygltf::Material& source, const std::string& extension,
                       const std::string& key, float fallback) {
  const auto found = source.extensions.find(extension);
  if (found == source.extensions.end() || !found->second.Has(key)) {
    return fallback;
  }
  return static_cast<float>(found->second.Get(key).GetNumberAsDouble());
}

blend_mode blend_of(const tinygltf::Material& source) {
  if (source.alphaMode == "BLEND") {
    return blend_mode::transparent;
  }
  // Any other word counts as opaque, as does none at all.
  return source.alphaMode == "MASK" ? blend_mode::masked : blend_mode::opaque;
}

void read_clear_coat(const tinygltf::Material& source, material& result) {
  const auto copy = [&](const std::string& key, std::string_view parameter) {
    // The value that the standard material came with is the fallback, so a file without the
    // extension changes nothing.
    const float fallback = result.get_float(parameter);
    result.set_float(parameter, extension_number(source, "KHR_materials_clearcoat", key, fallback));
  };
  copy("clearcoatFactor", "_ClearCoat");
  copy("clearcoatRoughnessFactor", "_ClearCoatRoughness");
}

material read_material(const tinygltf::Material& source, const texture_list& textures) {
  const tinygltf::PbrMetallicRoughness& surface = source.pbrMetallicRoughness;
  material result = material::standard(from_linear(to_vector(surface.baseColorFactor)),
                                       static_cast<float>(surface.metallicFactor),
                                       static_cast<float>(surface.roughnessFactor));
  result.name = source.name;
  result.blend = blend_of(source);
  result.double_sided = source.doubleSided;
  if (source.extensions.contains("KHR_materials_unlit")) {
    // Only the shader's name changes. The shadow test in frame_view.cpp looks for the standard
    // one, so a mesh with nothing but unlit materials casts no shadow.
    result.shader = "unlit";
  }
  read_clear_coat(source, result);

  const float glow =
      extension_number(source, "KHR_materials_emissive_strength", "emissiveStrength", 1);
  // The strength is applied while the colour is still linear: 0.5 at strength 4 is 2 before the
  // conversion. Alpha stays 1.
  result.set_color("_EmissionColor",
                   from_linear({vec3{to_vector(source.emissiveFactor)} * glow, 1}));

  // One texture serves both colour and glow.
  const int base = surface.baseColorTexture.index;
  // The base colour's picture wins, and the emissive one is used only in its absence. With both at
  // -1 no texture is set.
  if (const int picture = base >= 0 ? base : source.emissiveTexture.index; picture >= 0) {
    result.set_main_texture(textures.at(picture));
  }
  return result;
}

}  // namespace

std::vector<std::shared_ptr<material>> read_materials(const tinygltf::Model& file) {
  texture_list textures;
  for (const tinygltf::Texture& source : file.textures) {
    textures.push_back(read_texture(file, source));
  }
  std::vector<std::shared_ptr<material>> materials;
  for (const tinygltf::Material& source : file.materials) {
    materials.push_back(std::make_shared<material>(read_material(source, textures)));
  }
  return materials;
}

}  // namespace kelvara::engine::gltf
