/*
 * Edits the stored paint and releases the material lists; nothing here repaints a live material.
 */
#include "boat_model/paint_profile.h"

namespace kelvara {

void paint_profile::set_colors(const paint_colors& colors) {
  override_colors = true;
  color_primary = colors[0];
  color_secondary = colors[1];
  color_tertiary = colors[2];
}

// Colours and both flags stay as they are.
void paint_profile::copy_decals(const paint_profile& other) {
  decal_A = other.decal_A;
  decal_B = other.decal_B;
}

// Drops only this profile's shares of the materials; colours and decals are kept.
void paint_profile::clear() {
  materials_primary.clear();
  materials_secondary.clear();
  materials_tertiary.clear();
  materials_decal.clear();
}

}  // namespace kelvara
