#include "engine/render/effects/v_wake.h"

#include "engine/core/world.h"
#include "engine/render/effects/broken_water.h"
#include "engine/render/effects/effect_materials.h"
#include "engine/render/mesh_renderer.h"

namespace kelvara::engine {
namespace {

// In metres.
constexpr float mark_spacing = 2;
constexpr float texture_length = 6;
constexpr float longest_stride = 50;  // any more in one frame, and the object was put elsewhere
/// Seconds over which a crest rises out of the hull's own wash, instead of starting at a hard line
/// across the water: by age, so that at speed it stays soft for as far as the chase camera sees.
constexpr float emerging_seconds = 0.3f;

// Broken water: how far a crest's width and its brightness wander along it, as shares of their
// own. The wandering is fixed to the water, so it stays put as the boat runs on.
constexpr float width_wander = 0.45f;
constexpr float strength_wander = 0.35f;

float fade(float share_left) {
  return share_left * share_left;
}

float smooth(float share) {
  return share * share * (3 - 2 * share);
}

/// How far from the track a crest lies that was made `age` seconds ago at `speed`, in metres.
float spread(float beam, float speed, float age, float half_angle) {
  return beam / 2 + speed * age * std::tan(glm::radians(half_angle));
}

}  // namespace

void v_wake::on_late_update() {
  if (world::current().device.draws && clock().delta_time() > 0) {
    lay();
  }
  world_mesh::on_late_update();
}

void v_wake::on_disable() {
  world_mesh::on_disable();
  marks_.clear();
}

// Each crest is where the wave from one point of the track has run out to: the point's own age
// and the hull's speed there say how far, so a crest that a turn bends stays bent.
void v_wake::lay() {
  const double now = clock().time();
  mark head{{object().position().x, height, object().position().z}, now};
  const float stride = marks_.empty() ? 0 : glm::distance(head.position, marks_.back().position);
  if (marks_.empty() || stride > longest_stride) {
    marks_.assign(2, head);
    return;
  }
  head.travelled = marks_.back().travelled + stride;
  head.speed = stride / clock().delta_time();
  head.half_angle = half_angle;
  head.strength = emitting ? clamp01(head.speed / full_speed) : 0;
  if (marks_.back().travelled - marks_[marks_.size() - 2].travelled < mark_spacing) {
    marks_.pop_back();
  }
  marks_.push_back(head);
  while (marks_.size() > 2 &&
         (now - marks_[1].time > lifetime || head.travelled - marks_[1].travelled > reach)) {
    marks_.pop_front();
  }
  if (std::ranges::all_of(marks_, [](const mark& each) { return each.strength <= 0; })) {
    marks_.clear();
  }
}

material v_wake::make_material() const {
  return effect_materials::spray("particles/crest", true);
}

void v_wake::set_up(mesh_renderer& renderer) const {
  renderer.draw_order = mesh_renderer::default_draw_order - 2;
}

void v_wake::build(mesh& shape, const viewpoint&) {
  build_crest(shape, 1);
  build_crest(shape, -1);
}

void v_wake::build_crest(mesh& shape, float side) {
  const double now = clock().time();
  const float newest = marks_.back().travelled;
  const auto age_of = [&](const mark& at) {
    return std::min(static_cast<float>(now - at.time), lifetime);
  };
  crest_.clear();
  for (std::size_t i = 0; i < marks_.size(); ++i) {
    const mark& at = marks_[i];
    const vec3 along =
        marks_[std::min(i + 1, marks_.size() - 1)].position - marks_[i > 0 ? i - 1 : 0].position;
    const vec3 out = normalize_or_zero(glm::cross(axis_up, along)) * side;
    crest_.push_back(at.position + out * spread(beam, at.speed, age_of(at), at.half_angle));
  }
  for (std::size_t i = 0; i < marks_.size(); ++i) {
    const mark& at = marks_[i];
    const float age = age_of(at);
    const vec3 along = crest_[std::min(i + 1, crest_.size() - 1)] - crest_[i > 0 ? i - 1 : 0];
    // Each side wanders in its own way, so that the two crests are no mirror of each other.
    const float width_here = 1 + width_wander * wander(at.travelled, side);
    const float broken =
        1 - strength_wander * (0.5f + 0.5f * wander(at.travelled * 0.7f, 4 + side));
    const vec3 across =
        normalize_or_zero(glm::cross(axis_up, along)) * ((width + widening * age) / 2 * width_here);
    const float astern = newest - at.travelled;
    const float left = std::min(1 - age / lifetime, 1 - astern / reach);
    const float emerged = smooth(clamp01(age / emerging_seconds));
    const vec4 tint{1, 1, 1, at.strength * fade(clamp01(left)) * emerged * broken};
    const float v = at.travelled / texture_length;
    const std::uint32_t first = shape.add_vertex(crest_[i] - across, axis_up, {0, v}, tint);
    shape.add_vertex(crest_[i] + across, axis_up, {1, v}, tint);
    if (i > 0) {
      shape.add_quad(first - 2, first - 1, first + 1, first);
    }
  }
}

}  // namespace kelvara::engine
