/*
 * Picks the current cameras from a roster that they join while enabled, and converts between world
 * points and screen pixels. Both conversions build on `half_extent`, the half width and half
 * height of the view at depth 1, and carry the depth along in z, so one undoes the other unless
 * the depth is close to zero.
 */
#include "engine/render/camera.h"

#include "engine/core/world.h"

namespace kelvara::engine {
namespace {

// Keeps a point in the camera's own plane from dividing by zero.
constexpr float least_depth = 1e-6f;

vec2 screen_size() {
  // At least one pixel each way, so that a screen size of zero does not lead to a division by
  // zero.
  return glm::max(world::current().device.screen_size, 1);
}

camera* newest(bool overlay) {
  const auto& live = the<roster<camera>>().members();
  const auto found = std::find_if(live.rbegin(), live.rend(),
                                  [overlay](camera* each) { return each->overlay == overlay; });
  return found != live.rend() ? *found : nullptr;
}

}  // namespace

camera* camera::main() {
  return newest(false);
}

camera* camera::main_overlay() {
  return newest(true);
}

vec2 camera::half_extent() const {
  const vec2 screen = screen_size();
  const float width_over_height = aspect > 0 ? aspect : screen.x / screen.y;
  // The field of view is vertical: 90 degrees on a 1920 by 1080 screen gives about 1.78 and 1.
  return std::tan(glm::radians(field_of_view) / 2) * vec2{width_over_height, 1};
}

vec3 camera::world_to_screen(vec3 point) const {
  const vec3 local = glm::conjugate(object().rotation()) * (point - object().position());
  const float depth = std::abs(local.z) < least_depth ? least_depth : local.z;
  const vec2 from_center = vec2{local} / (2 * depth * half_extent());
  // A point behind the camera still gets pixels, mirrored through the centre; its negative z tells
  // it apart.
  return {(from_center + screen_offset + 0.5f) * screen_size(), local.z};
}

vec3 camera::screen_to_world(vec3 pixels_and_depth) const {
  const vec2 from_center = vec2{pixels_and_depth} / screen_size() - screen_offset - 0.5f;
  const vec3 local = vec3{from_center * 2.0f * half_extent(), 1} * pixels_and_depth.z;
  return object().position() + object().rotation() * local;
}

screen_ray camera::ray_through(vec2 pixel) const {
  const vec3 origin = object().position();
  return {origin, glm::normalize(screen_to_world({pixel, 1}) - origin)};
}

void camera::on_enable() {
  the<roster<camera>>().join(*this);
}

void camera::on_disable() {
  the<roster<camera>>().leave(*this);
}

}  // namespace kelvara::engine
