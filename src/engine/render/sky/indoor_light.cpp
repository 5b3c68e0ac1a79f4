/*
 * Paints simple rooms as functions from direction to light and bakes each into an environment the
 * first time it is asked for. A room is a vertical gradient with lamps added on top, and
 * `environment::from_function` samples it at a fixed resolution. The results are kept by kind in a
 * system, so later calls share the same environment.
 */
#include "engine/render/sky/indoor_light.h"

#include <map>
#include <vector>

#include "engine/core/world.h"

namespace kelvara::engine {
namespace {

constexpr int resolution = 128;
// Half the width of the fade at a lamp's edge, in the units of its half size. A lamp narrower than
// this would not reach full radiance even at its centre.
constexpr float lamp_softness = 0.05f;

/// A bright rectangle; its half size is measured one metre away.
struct lamp {
  // Elevation is negated because a positive pitch tilts downwards. The conjugate turns world
  // directions into the lamp's frame, where its centre lies along +z.
  lamp(float heading, float elevation, vec2 extent, vec3 light)
      : to_local(glm::conjugate(from_euler({-elevation, heading, 0}))),
        half_size(extent),
        radiance(light) {}

  vec3 seen_along(vec3 direction) const {
    const vec3 local = to_local * direction;
    // Without this, the division by z below would show a second image of the lamp on the opposite
    // side.
    if (local.z <= 0) {
      return {};
    }
    const vec2 inside = half_size - glm::abs(vec2{local} / local.z);
    // Light is nil 0.05 outside the edge, half on it and full 0.05 inside.
    return radiance * inverse_lerp(-lamp_softness, lamp_softness, std::min(inside.x, inside.y));
  }

  quat to_local;
  vec2 half_size;
  vec3 radiance;
};

struct room {
  vec3 floor;
  /// A dark line at eye level is what makes chrome read as chrome.
  vec3 skirting;
  vec3 walls;
  vec3 ceiling;
  std::vector<lamp> lamps;

  vec3 operator()(vec3 direction) const {
    const float y = direction.y;
    // Both branches give the skirting colour at y = 0, so they meet without a seam. The floor
    // colour is reached at y = -1/3 and the wall colour at y = 1/9, before the ceiling starts to
    // mix in at 0.3.
    vec3 radiance = y < 0
                        ? lerp(skirting, floor, -y * 3)
                        : lerp(lerp(skirting, walls, y * 9), ceiling, inverse_lerp(0.3f, 0.8f, y));
    for (const lamp& each : lamps) {
      radiance += each.seen_along(direction);
    }
    return radiance;
  }
};

room workshop() {
  const vec3 tube{4.2f, 4, 3.6f};
  return {{0.15f, 0.135f, 0.12f},
          {0.025f, 0.022f, 0.022f},
          {0.42f, 0.37f, 0.31f},
          {0.1f, 0.1f, 0.12f},
          {{90, 82, {1.1f, 0.07f}, tube},
           {90, 48, {0.8f, 0.06f}, tube},
           {-90, 62, {0.9f, 0.06f}, tube},
           {-90, 34, {0.7f, 0.05f}, tube},
           {0, 14, {0.55f, 0.22f}, {1.3f, 1.55f, 1.9f}},
           {160, 22, {0.3f, 0.12f}, {2, 1.4f, 0.8f}}}};
}

room studio() {
  return {{0.12f, 0.135f, 0.17f},
          {0.012f, 0.016f, 0.025f},
          {0.2f, 0.24f, 0.32f},
          {0.06f, 0.07f, 0.1f},
          {{0, 88, {0.32f, 0.8f}, {3, 3, 3}},
           {50, 30, {0.36f, 0.2f}, {3, 2.9f, 2.7f}},
           {-125, 32, {0.36f, 0.2f}, {2.4f, 2.5f, 2.7f}},
           {-60, 14, {0.08f, 0.34f}, {0.5f, 2.2f, 3}},
           {135, 14, {0.08f, 0.34f}, {3, 1.3f, 0.4f}}}};
}

room space() {
  return {{0.1f, 0.17f, 0.32f},
          {0.08f, 0.14f, 0.3f},
          {0.07f, 0.09f, 0.16f},
          {0.08f, 0.09f, 0.14f},
          {{-140, 35, {0.3f, 0.3f}, {6, 5.7f, 5}}, {60, 10, {0.5f, 0.12f}, {0.3f, 0.8f, 1.8f}}}};
}

// Any kind but the first two gets the space light.
room room_of(indoor_kind kind) {
  return kind == indoor_kind::workshop ? workshop()
         : kind == indoor_kind::studio ? studio()
                                       : space();
}

struct indoor_lights : system {
  std::map<indoor_kind, std::shared_ptr<const environment>> made;
};

}  // namespace

std::shared_ptr<const environment> indoor_light(indoor_kind kind) {
  auto& made = the<indoor_lights>().made[kind];
  if (!made) {
    made = environment::from_function(room_of(kind), resolution);
  }
  return made;
}

}  // namespace kelvara::engine
