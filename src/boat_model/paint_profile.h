#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace kelvara::engine {
class material;
struct texture;
}  // namespace kelvara::engine

namespace kelvara {

/// Primary, secondary and tertiary.
using paint_colors = std::array<engine::color, 3>;

constexpr paint_colors default_hull_colors{
    {{0.7176f, 0.18f, 0.121f, 1}, engine::colors::black, engine::colors::black}};
constexpr paint_colors default_seat_colors{
    {engine::colors::black, {1, 0.92156863f, 0.015686275f, 1}, {1, 0, 0, 1}}};

/// The decal pictures by index; the first is blank.
using decal_textures = std::span<const std::shared_ptr<const engine::texture>>;

/// One picture laid over the paint.
struct decal_layer {
  int index = 0;                                ///< 0 is no decal.
  engine::color color = engine::colors::white;  ///< Alpha is the opacity.
  engine::vec2 scale{1.5f, 1.5f};
  engine::vec2 offset{-0.35f, 0};

  bool operator==(const decal_layer&) const = default;
};

/// The paint of the hull, the seat or the engine: three colours and two decals.
struct paint_profile {
  using material_list = std::vector<std::shared_ptr<engine::material>>;

  bool override_colors = false;  ///< While false the parts keep their own colours.
  bool unlocked = false;         ///< The player owns this paint.
  engine::color color_primary = engine::colors::white;
  engine::color color_secondary = engine::colors::white;
  engine::color color_tertiary = engine::colors::white;
  decal_layer decal_A;
  decal_layer decal_B;

  /// The live materials that each layer drives: filled by the 3D boat, never saved.
  material_list materials_primary;
  material_list materials_secondary;
  material_list materials_tertiary;
  material_list materials_decal;

  /// Stores all three colours and turns `override_colors` on.
  void set_colors(const paint_colors& colors);
  void copy_decals(const paint_profile& other);
  /// Lets go of the live materials.
  void clear();

  /// Writes the colours and decals to the live materials, if `override_colors` is on.
  void update(decal_textures decals) const;
  /// Stores and shows the colour of layer 0, 1 or 2, whatever `override_colors` holds.
  void set_color(int layer, engine::color color);
  /// Shows both decal layers, whatever `override_colors` holds. Call it after editing one.
  void update_decals(decal_textures decals) const;
};

}  // namespace kelvara
