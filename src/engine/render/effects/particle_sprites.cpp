// How a particle system's particles become triangles.

#include "engine/core/scene_object.h"
#include "engine/render/effects/effect_materials.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/mesh_renderer.h"

namespace kelvara::engine {
namespace {

constexpr float faintest = 0.01f;
/// The range of ranks over which thinned-out particles fade instead of popping.
constexpr float thinning_fade = 0.15f;
/// How much the air that an emitter rushes through leans its streaks over.
constexpr float slipstream = 0.35f;
/// The share of a sprite's height that is kept above the floor; its rim is clear anyway.
constexpr float floor_clearance = 0.7f;
constexpr float faintness_in_tunnel = 0.05f;
/// How far a lit sprite's corners lean their normals out of its plane, against the part that
/// faces the eye: enough for a flat sprite to take the sun as a ball of water does.
constexpr float bulge = 1.6f;

struct sprite {
  vec3 centre;
  vec3 right;
  vec3 up;
  vec4 color;
  float rank = 0;
  float coverage = 0;
};

void turn_in_plane(sprite& shown, vec3 right, vec3 up, vec2 half, float angle) {
  const float cosine = std::cos(angle);
  const float sine = std::sin(angle);
  shown.right = (right * cosine + up * sine) * half.x;
  shown.up = (up * cosine - right * sine) * half.y;
}

/// Seen end on, a streak shortens to a round blob instead of to nothing.
void lay_along(sprite& shown, vec3 velocity, vec2 half, float stretch, const viewpoint& view) {
  const vec3 sight = normalize_or_zero(shown.centre - view.position);
  const vec3 across_sight = velocity - sight * glm::dot(velocity, sight);
  const float seen_speed = glm::length(across_sight);
  if (seen_speed < faintest) {
    turn_in_plane(shown, view.right, view.up, vec2{half.x}, 0);
    return;
  }
  const vec3 along = across_sight / seen_speed;
  const float length = lerp(half.x, half.y, seen_speed / glm::length(velocity));
  shown.up = along * (length + seen_speed * stretch / 2);
  shown.right = glm::cross(along, sight) * half.x;
}

void orient(sprite& shown, const particle& source, const particle_preset& preset, vec3 wind,
            const viewpoint& view) {
  const vec2 half = source.size * (preset.size_at(source.age) / 2);
  switch (preset.facing) {
    case particle_facing::camera:
      turn_in_plane(shown, view.right, view.up, half, source.angle);
      break;
    case particle_facing::up:
      turn_in_plane(shown, axis_right, axis_forward, half, source.angle);
      break;
    case particle_facing::velocity:
      lay_along(shown, source.velocity + (source.carried + wind) * slipstream, half, preset.stretch,
                view);
      break;
    case particle_facing::tumbling: {
      const quat tumble{vec3{source.angle, source.rank * 2 * pi, source.angle * 0.4f}};
      turn_in_plane(shown, tumble * axis_right, tumble * axis_up, half, 0);
      break;
    }
  }
}

/// A sprite whose normals bulge towards the eye, so that the side that faces the sun is bright and
/// the far side dim, as on a body of water, and a cloud of them has volume.
void add_rounded_sprite(mesh& to, const sprite& shown, vec3 eye) {
  const vec3 toward = normalize_or_zero(eye - shown.centre);
  const vec3 right = normalize_or_zero(shown.right);
  const vec3 up = normalize_or_zero(shown.up);
  const auto corner = [&](float across, float along, vec2 uv) {
    const vec3 lean = normalize_or_zero(right * across + up * along) * bulge;
    return to.add_vertex(shown.centre + shown.right * across + shown.up * along,
                         normalize_or_zero(lean + toward), uv, shown.color);
  };
  const std::uint32_t first = corner(-1, 1, {0, 0});
  corner(1, 1, {1, 0});
  corner(1, -1, {1, 1});
  corner(-1, -1, {0, 1});
  to.add_quad(first, first + 1, first + 2, first + 3);
}

/// How much of a particle is to be seen, given where it is between the camera and the emitter.
float visibility(vec3 place, vec3 emitter, const particle_preset& preset, const viewpoint& view) {
  const vec3 offset = place - view.position;
  float share = 1;
  if (preset.near_fade.y > 0) {
    share = inverse_lerp(preset.near_fade.x, preset.near_fade.y, glm::length(offset));
  }
  if (preset.clear_view > 0) {
    const vec3 to_subject = emitter + axis_up * (preset.clear_view / 2) - view.position;
    const vec3 sight = normalize_or_zero(to_subject);
    const float along = glm::dot(offset, sight);
    const float outside =
        inverse_lerp(0.6f, 1.2f, glm::length(offset - sight * along) / preset.clear_view);
    const float beyond = inverse_lerp(-1.5f, -0.3f, along - glm::length(to_subject));
    share *= lerp(faintness_in_tunnel, 1.0f, std::max(outside, beyond));
  }
  return share;
}

/// The share of the screen that the sprite covers: 0 when it is out of view.
float coverage(const sprite& shown, const viewpoint& view) {
  const vec3 offset = shown.centre - view.position;
  const float reach = glm::length(shown.right + shown.up);
  const float depth = glm::dot(offset, view.forward);
  const vec2 window = view.half_extent * (depth + reach) + reach;
  if (depth < -reach || std::abs(glm::dot(offset, view.right)) > window.x ||
      std::abs(glm::dot(offset, view.up)) > window.y) {
    return 0;
  }
  const float area = std::abs(glm::dot(glm::cross(shown.right, shown.up), offset));
  const float distance = std::max(glm::length(offset), faintest);
  const float screen = view.half_extent.x * view.half_extent.y * distance * distance * distance;
  return std::clamp(area / screen, 1e-6f, 1.0f);
}

/// The most that any one sprite may cover, on average, for all to fit in `budget`. Small sprites
/// are cheap and are all kept; what they leave is shared among the large ones.
float allowance(const std::vector<sprite>& sprites, float budget) {
  std::vector<float> coverages(sprites.size());
  std::ranges::transform(sprites, coverages.begin(), &sprite::coverage);
  std::ranges::sort(coverages);
  for (std::size_t i = 0; i < coverages.size(); ++i) {
    const float even_share = budget / static_cast<float>(coverages.size() - i);
    if (coverages[i] > even_share) {
      return even_share;
    }
    budget -= coverages[i];
  }
  return 1;
}

}  // namespace

material particle_system::make_material() const {
  const std::string texture_name = "particles/" + preset_.texture;
  if (preset_.lit) {
    return effect_materials::spray(texture_name);
  }
  return effect_materials::unlit(texture_name,
                                 preset_.additive ? blend_mode::additive : blend_mode::transparent);
}

// Foam lies under everything else that is blended, and fire shows through its own smoke.
void particle_system::set_up(mesh_renderer& renderer) const {
  if (preset_.facing == particle_facing::up) {
    renderer.draw_order = mesh_renderer::default_draw_order - 1;
  } else if (!preset_.lit) {
    renderer.draw_order = mesh_renderer::default_draw_order + 1;
  }
}

void particle_system::build(mesh& shape, const viewpoint& view) {
  std::vector<sprite> sprites;
  sprites.reserve(particles_.size());
  const vec3 emitter = object().position();
  for (const particle& each : particles_) {
    sprite shown{.centre = each.position, .color = preset_.color_at(each.age), .rank = each.rank};
    shown.color *= vec4{each.tint, 1};
    const vec3 to_eye = view.position - each.position;
    const float distance = std::max(glm::length(to_eye), faintest);
    shown.centre += to_eye * std::min(preset_.toward_camera * each.scale / distance, 0.5f);
    shown.color.a *= visibility(each.position, emitter, preset_, view);
    if (shown.color.a < faintest) {
      continue;
    }
    orient(shown, each, preset_, -velocity_, view);
    const float half_height = std::hypot(shown.right.y, shown.up.y);
    shown.centre.y = std::max(shown.centre.y, preset_.floor + half_height * floor_clearance);
    shown.coverage = coverage(shown, view);
    if (shown.coverage > 0) {
      sprites.push_back(shown);
    }
  }

  // Every blended pixel costs as much as a solid one, so a cloud that fills the view is thinned.
  const float allowed = allowance(sprites, preset_.overdraw);
  const bool rounded = preset_.lit && preset_.facing != particle_facing::up;
  for (sprite& shown : sprites) {
    const float kept = allowed / shown.coverage;
    shown.color.a *= clamp01((kept * (1 + thinning_fade) - shown.rank) / (kept * thinning_fade));
    if (shown.color.a < faintest) {
      continue;
    }
    if (rounded) {
      add_rounded_sprite(shape, shown, view.position);
    } else {
      add_sprite(shape, shown.centre, shown.right, shown.up, shown.color);
    }
  }
}

}  // namespace kelvara::engine
