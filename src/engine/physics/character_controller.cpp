#include "engine/physics/character_controller.h"

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace kelvara::engine {
namespace {

/// The gap kept to a surface, so that the next cast does not begin inside it.
constexpr float skin = 0.01f;
/// A floor and the two walls of a corner.
constexpr int most_slides = 3;
/// The upward part of the normal of the steepest ground that can be stood on: 45 degrees.
constexpr float steepest_ground = 0.7f;

}  // namespace

void character_controller::move(vec3 travel) {
  vec3 position = object().position();
  grounded_ = false;
  for (int slide = 0; slide < most_slides && travel != vec3{}; ++slide) {
    const vec3 direction = normalize_or_zero(travel);
    const auto hit = the<physics_world>().capsule_cast(position, radius, height,
                                                       travel + direction * 2.0f * skin);
    if (!hit) {
      position += travel;
      break;
    }
    const vec3 covered = direction * std::clamp(hit->distance - skin, 0.0f, glm::length(travel));
    position += covered;
    travel -= covered;
    travel -= hit->normal * glm::dot(travel, hit->normal);
    grounded_ = grounded_ || hit->normal.y > steepest_ground;
  }
  object().set_position(position);
}

}  // namespace kelvara::engine
