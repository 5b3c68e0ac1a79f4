#include "engine/render/effects/ribbon_trail.h"

#include "engine/core/world.h"
#include "engine/render/effects/broken_water.h"
#include "engine/render/effects/effect_materials.h"
#include "engine/render/mesh_renderer.h"

namespace kelvara::engine {
namespace {

// In metres.
constexpr float mark_spacing = 2.5f;
constexpr float texture_length = 9;
constexpr float longest_stride = 50;  // any more in one frame, and the object was put elsewhere
/// How far each edge of the foam wanders in and out, as a share of the strip's half width.
constexpr float edge_wander = 0.25f;
/// The outer share of each half of the strip over which the foam thins out to nothing, and how
/// far that share wanders on its own: churned water frays into the lake, it has no white border.
constexpr float feather = 0.7f;
constexpr float feather_wander = 0.35f;
/// Where the solid middle of the texture starts across it; its fringe is left to the feather.
constexpr float solid_u = 0.14f;

}  // namespace

void ribbon_trail::on_late_update() {
  if (world::current().device.draws && clock().delta_time() > 0) {
    lay();
  }
  world_mesh::on_late_update();
}

void ribbon_trail::on_disable() {
  world_mesh::on_disable();
  marks_.clear();
}

void ribbon_trail::lay() {
  mark head{{object().position().x, height, object().position().z}, clock().time()};
  const float stride = marks_.empty() ? 0 : glm::distance(head.position, marks_.back().position);
  if (marks_.empty() || stride > longest_stride) {
    marks_.assign(2, head);
    return;
  }
  head.travelled = marks_.back().travelled + stride;
  head.strength = emitting ? clamp01(stride / clock().delta_time() / full_speed) : 0;
  if (marks_.back().travelled - marks_[marks_.size() - 2].travelled < mark_spacing) {
    marks_.pop_back();
  }
  marks_.push_back(head);
  while (marks_.size() > 2 && head.time - marks_[1].time > lifetime) {
    marks_.pop_front();
  }
}

material ribbon_trail::make_material() const {
  return effect_materials::spray("particles/wake", true);
}

void ribbon_trail::set_up(mesh_renderer& renderer) const {
  renderer.draw_order = mesh_renderer::default_draw_order - 2;
}

void ribbon_trail::build(mesh& shape, const viewpoint&) {
  // Across the strip: left edge, left end of the solid middle, right end of it, right edge.
  constexpr int across = 4;
  for (std::size_t i = 0; i < marks_.size(); ++i) {
    const mark& at = marks_[i];
    const vec3 along =
        marks_[std::min(i + 1, marks_.size() - 1)].position - marks_[i > 0 ? i - 1 : 0].position;
    const float age = std::min(static_cast<float>(clock().time() - at.time), lifetime);
    const vec3 side =
        normalize_or_zero(glm::cross(axis_up, along)) * (width + widening * age) / 2.f;
    // Each edge breaks in and out on its own: churned water has no straight border.
    const float left_reach = 1 + edge_wander * wander(at.travelled, -1);
    const float right_reach = 1 + edge_wander * wander(at.travelled, 1);
    const float left_feather = feather * (1 + feather_wander * wander(at.travelled * 1.3f, 3));
    const float right_feather = feather * (1 + feather_wander * wander(at.travelled * 1.3f, 5));
    const float left_of_life = 1 - age / lifetime;
    const vec4 tint{1, 1, 1, at.strength * left_of_life * left_of_life};
    const vec4 clear{1, 1, 1, 0};
    const float v = at.travelled / texture_length;
    const std::uint32_t first =
        shape.add_vertex(at.position - side * left_reach, axis_up, {0, v}, clear);
    shape.add_vertex(at.position - side * (left_reach * (1 - left_feather)), axis_up, {solid_u, v},
                     tint);
    shape.add_vertex(at.position + side * (right_reach * (1 - right_feather)), axis_up,
                     {1 - solid_u, v}, tint);
    shape.add_vertex(at.position + side * right_reach, axis_up, {1, v}, clear);
    if (i > 0) {
      for (std::uint32_t lane = 0; lane + 1 < across; ++lane) {
        shape.add_quad(first - across + lane, first - across + lane + 1, first + lane + 1,
                       first + lane);
      }
    }
  }
}

}  // namespace kelvara::engine
