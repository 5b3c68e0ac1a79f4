// How a boat's paint, decals and name show on its materials: the part of its custom look that
// needs the renderer.
#include "boat_model/custom_profile.h"
#include "boat_model/paint_profile.h"
#include "engine/core/log.h"
#include "engine/render/material.h"

namespace kelvara {
namespace {

// The material property names for one decal layer. Keeping them together lets show_decal serve
// both layers with the same code.
struct decal_parameters {
  std::string_view texture;
  std::string_view color;
  std::string_view placement;
};

constexpr decal_parameters first_decal{"_Decal", "_DecalColor", "_Decal_ST"};
constexpr decal_parameters second_decal{"_Decal2", "_DecalColor2", "_Decal2_ST"};

void show_color(const paint_profile::material_list& materials, engine::color color) {
  for (const auto& material : materials) {
    material->set_main_color(color);
  }
}

// The caller must have checked layer.index against decals. The cast to an unsigned type would turn
// -1 into a huge subscript.
void show_decal(engine::material& material, const decal_parameters& parameters,
                const decal_layer& layer, decal_textures decals) {
  material.set_texture(parameters.texture, decals[static_cast<std::size_t>(layer.index)]);
  material.set_color(parameters.color, layer.color);
  material.set_vector(parameters.placement, {layer.scale, layer.offset});
}

}  // namespace

// Without override_colors the materials are left alone, decals included.
void paint_profile::update(decal_textures decals) const {
  if (!override_colors) {
    return;
  }
  show_color(materials_primary, color_primary);
  show_color(materials_secondary, color_secondary);
  show_color(materials_tertiary, color_tertiary);
  update_decals(decals);
}

// Stores the colour and shows it at once on that layer's materials, without consulting
// override_colors. Layers other than 0, 1 and 2 are ignored.
void paint_profile::set_color(int layer, engine::color color) {
  if (layer == 0) {
    color_primary = color;
    show_color(materials_primary, color);
  } else if (layer == 1) {
    color_secondary = color;
    show_color(materials_secondary, color);
  } else if (layer == 2) {
    color_tertiary = color;
    show_color(materials_tertiary, color);
  }
}

// Works on both layers or neither: one bad index leaves every decal material as it was.
void paint_profile::update_decals(decal_textures decals) const {
  if (materials_decal.empty()) {
    return;
  }
  // With 12 decals, indices 0 to 11 pass, while -1 and 12 fail. std::ssize is signed, so the
  // comparison mixes no signed and unsigned values.
  const auto exists = [decals](const decal_layer& layer) {
    return layer.index >= 0 && layer.index < std::ssize(decals);
  };
  if (!exists(decal_A) || !exists(decal_B)) {
    engine::log::message("Decal index error");
    return;
  }
  for (const auto& material : materials_decal) {
    show_decal(*material, first_decal, decal_A, decals);
    show_decal(*material, second_decal, decal_B, decals);
  }
}

// The name is refreshed even when no paint overrides its colours, because each paint_profile
// checks its own flag.
void custom_profile::update(decal_textures decals) const {
  update_name();
  paint_hull.update(decals);
  paint_seat.update(decals);
  paint_engine.update(decals);
}

void custom_profile::update_name() const {
  for (const name_label& label : name_labels) {
    label(name, name_color, get_font());
  }
}

}  // namespace kelvara
