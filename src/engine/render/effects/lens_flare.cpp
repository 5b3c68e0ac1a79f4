#include "engine/render/effects/lens_flare.h"

#include <array>

#include "engine/core/scene_object.h"
#include "engine/render/color_space.h"
#include "engine/render/effects/effect_materials.h"
#include "engine/render/mesh_renderer.h"

namespace kelvara::engine {
namespace {

constexpr float sun_distance = 4000;  // beyond the hills, so that they hide it
constexpr float sun_glare = 0.42f;    // radius at one metre
constexpr float ghost_distance = 1;
constexpr float lamp_growth = 0.006f;  // metres of radius for each metre of distance

/// A reflection inside the lens, on the line from the sun (1) through the picture's centre (0).
struct ghost {
  float place;
  float radius;
  vec4 tint;
};

const std::array ghosts{
    ghost{0.55f, 0.035f, {1, 0.7f, 0.3f, 0.1f}}, ghost{0.3f, 0.018f, {0.5f, 1, 0.6f, 0.12f}},
    ghost{-0.25f, 0.055f, {0.4f, 0.6f, 1, 0.06f}}, ghost{-0.55f, 0.025f, {1, 0.5f, 0.6f, 0.1f}},
    ghost{-0.9f, 0.1f, {0.4f, 0.9f, 0.8f, 0.04f}}};

/// The texture holds the glare in its left half and a ghost in its right.
enum class picture { glare, ghost };

void add_picture(mesh& shape, picture which, vec3 centre, float radius, vec4 light,
                 const viewpoint& view) {
  const std::size_t first = shape.uvs.size();
  add_sprite(shape, centre, view.right * radius, view.up * radius, light);
  for (std::size_t i = first; i < shape.uvs.size(); ++i) {
    shape.uvs[i].x = (shape.uvs[i].x + (which == picture::ghost ? 1.0f : 0.0f)) / 2;
  }
}

}  // namespace

material lens_flare::make_material() const {
  return effect_materials::glare("particles/flare");
}

void lens_flare::set_up(mesh_renderer& renderer) const {
  renderer.draw_order = mesh_renderer::last_draw_order;
  renderer.always_visible = directional;
}

void lens_flare::build(mesh& shape, const viewpoint& view) {
  const vec4 light{vec3{to_linear(color)} * brightness, 1};
  if (directional) {
    build_sun(shape, view, light);
  } else {
    build_lamp(shape, view, light);
  }
}

// It is drawn in front of the lamp, or the lamp's own housing would cut into it.
void lens_flare::build_lamp(mesh& shape, const viewpoint& view, vec4 light) const {
  const vec3 to_eye = view.position - object().position();
  const float radius = size / 2 + glm::length(to_eye) * lamp_growth;
  const vec3 centre = object().position() + normalize_or_zero(to_eye) * (size / 3);
  add_picture(shape, picture::glare, centre, radius, light, view);
}

void lens_flare::build_sun(mesh& shape, const viewpoint& view, vec4 light) const {
  const vec3 to_sun = -object().forward();
  const float depth = glm::dot(to_sun, view.forward);
  if (depth < 0.2f) {
    return;
  }
  add_picture(shape, picture::glare, view.position + to_sun * sun_distance,
              sun_glare * sun_distance, light, view);

  const vec3 off_centre = to_sun / depth - view.forward;
  const vec2 on_screen{glm::dot(off_centre, view.right), glm::dot(off_centre, view.up)};
  const vec2 to_edge = glm::abs(on_screen) / view.half_extent;
  // Nothing tests whether the sun is hidden, so the ghosts fade before it can reach the hills.
  light.a = inverse_lerp(1.1f, 0.8f, std::max(to_edge.x, to_edge.y)) *
            inverse_lerp(0.08f, 0.18f, to_sun.y);
  if (light.a <= 0) {
    return;
  }
  for (const auto& [place, radius, tint] : ghosts) {
    const vec3 centre = view.position + (view.forward + off_centre * place) * ghost_distance;
    add_picture(shape, picture::ghost, centre, radius * ghost_distance, light * tint, view);
  }
}

}  // namespace kelvara::engine
