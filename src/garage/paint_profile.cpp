/*
 * Holds a paint's three colours and two decal layers, apart from the lists of materials they
 * belong to. The colours and decals can be replaced without touching the lists, and clear empties
 * the lists without losing the look. The override_colors flag decides whether update goes on to
 * the colours and decals.
 */
#include "garage/paint_profile.h"

#include "engine/core/log.h"

namespace kelvara {
namespace {

void show_color(const paint_profile::material_list&, engine::color) {
  // TODO: material->set_color("_AlbedoColor", color) and the main colour, on each material.
}

}  // namespace

// Takes the colours in the order primary, secondary, tertiary. It only stores them and turns the
// override on, so a caller must still run update.
void paint_profile::set_colors(const paint_colors& colors) {
  override_colors = true;
  color_primary = colors[0];
  color_secondary = colors[1];
  color_tertiary = colors[2];
}

// Colours, materials and override_colors are not copied.
void paint_profile::copy_decals(const paint_profile& other) {
  decal_A = other.decal_A;
  decal_B = other.decal_B;
}

void paint_profile::clear() {
  materials_primary.clear();
  materials_secondary.clear();
  materials_tertiary.clear();
  materials_decal.clear();
}

void paint_profile::update(decal_textures decals) const {
  if (!override_colors) {
    return;
  }
  show_color(materials_primary, color_primary);
  show_color(materials_secondary, color_secondary);
  show_color(materials_tertiary, color_tertiary);
  update_decals(decals);
}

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

void paint_profile::update_decals(decal_textures decals) const {
  // Tested before the indices, so a paint without decal materials logs no error whatever its
  // layers hold.
  if (materials_decal.empty()) {
    return;
  }
  const auto exists = [decals](const decal_layer& layer) {
    return layer.index >= 0 && layer.index < std::ssize(decals);
  };
  if (!exists(decal_A) || !exists(decal_B)) {
    engine::log::message("Decal index error");
    return;
  }
  // TODO: set "_Decal", "_DecalColor", "_Decal_ST" and their "2" twins on each decal material.
}

}  // namespace kelvara
