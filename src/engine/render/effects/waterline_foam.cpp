#include "engine/render/effects/waterline_foam.h"

#include "engine/core/scene_object.h"
#include "engine/render/effects/broken_water.h"
#include "engine/render/effects/effect_materials.h"
#include "engine/render/mesh_renderer.h"

namespace kelvara::engine {
namespace {

/// Points along each side of the hull, and round the bow between them.
constexpr int along_side = 16;
constexpr float texture_length = 3;  // metres
/// How far the band's outer edge and its whiteness wander round the hull, as shares.
constexpr float band_wander = 0.4f;
constexpr float strength_wander = 0.3f;
/// The band starts this far inside the hull's outline, so no sliver of lake shows between them.
constexpr float tuck = 0.08f;
/// The share of the wetted length over which the band grows out of the wash at the transom.
constexpr float fading_in = 0.2f;

float smooth(float share) {
  return share * share * (3 - 2 * share);
}

}  // namespace

// A hull is full at its transom and narrows to a point at its bow, fastest over its front third.
float waterline_foam::half_beam_at(float metres) const {
  const float share = std::clamp(metres / std::max(length, 0.01f), 0.0f, 1.0f);
  return beam / 2 * std::sqrt(std::max(1 - share * share * share, 0.0f));
}

material waterline_foam::make_material() const {
  return effect_materials::spray("particles/wake", true);
}

void waterline_foam::set_up(mesh_renderer& renderer) const {
  renderer.draw_order = mesh_renderer::default_draw_order - 1;
}

void waterline_foam::build(mesh& shape, const viewpoint&) {
  const vec3 ahead = normalize_or_zero(vec3{bow.x, 0, bow.z});
  const vec3 right = glm::cross(axis_up, ahead);
  const vec3 transom{object().position().x, height, object().position().z};
  const float wet_length = length * std::clamp(wetted, 0.0f, 1.0f);
  // Round the outline from the right of the transom to the bow and back down the left: the
  // foam at the bow of a planing hull is where it leaves the water.
  std::uint32_t previous = 0;
  constexpr int points = 2 * along_side + 1;
  for (int i = 0; i < points; ++i) {
    const float side = i < along_side ? 1.0f : i > along_side ? -1.0f : 0.0f;
    const int step = i <= along_side ? i : points - 1 - i;
    const float forward = wet_length * static_cast<float>(step) / along_side;
    const float half = i == along_side ? 0 : half_beam_at(forward);
    const vec3 edge = transom + ahead * forward + right * (side * half);
    // Outwards from the hull: across at the sides, forwards round the tip.
    const vec3 out = i == along_side
                         ? ahead
                         : normalize_or_zero(right * side + ahead * (forward / wet_length) * 0.6f);
    const float round = static_cast<float>(i) * wet_length / along_side;
    const float reach = band * (1 + band_wander * wander(round * 1.7f, 2));
    // At the transom the band gives way to the wash astern, rather than ending at a line.
    const float from_transom = smooth(std::min(forward / (wet_length * fading_in), 1.0f));
    const float whiteness =
        strength * from_transom * (1 - strength_wander * (0.5f + 0.5f * wander(round * 1.1f, 7)));
    const float v = round / texture_length;
    const std::uint32_t first =
        shape.add_vertex(edge - out * tuck, axis_up, {0.45f, v}, vec4{1, 1, 1, whiteness});
    shape.add_vertex(edge + out * (reach * 0.35f), axis_up, {0.3f, v},
                     vec4{1, 1, 1, whiteness * 0.8f});
    shape.add_vertex(edge + out * reach, axis_up, {0.1f, v}, vec4{1, 1, 1, 0});
    if (i > 0) {
      shape.add_quad(previous, previous + 1, first + 1, first);
      shape.add_quad(previous + 1, previous + 2, first + 2, first + 1);
    }
    previous = first;
  }
}

}  // namespace kelvara::engine
