/*
 * Checks how a camera maps points to the screen and which meshes it gathers for drawing and for
 * shadows. The fixture supplies a world with one camera; tests add named balls, and gathered()
 * settles the world, collects what the camera finds and returns the names. Names are compared
 * without regard to order.
 */
#include <gmock/gmock.h>

#include "engine/core/world.h"
#include "engine/render/frame_view.h"
#include "engine/render/mesh_shapes.h"

namespace kelvara::engine {
namespace {

using ::testing::UnorderedElementsAre;

struct view_test : ::testing::Test {
  mesh_renderer& add_ball(const std::string& name, vec3 position, float radius = 1) {
    return scene.root()
        .add_child(name, position)
        .add<mesh_renderer>(mesh_shapes::sphere(radius, 8), material{});
  }

  std::vector<std::string> gathered(bool casters_only = false) {
    scene.settle();
    std::vector<std::string> names;
    for (const visible_mesh& each : frame_view::gather(viewer).meshes) {
      if (!casters_only || each.casts_shadow) {
        names.push_back(each.renderer->object().name());
      }
    }
    return names;
  }

  world scene;
  // This must stay below the scene, since its initializer adds the camera to it.
  camera& viewer = scene.root().add_child("camera").add<camera>();
};

TEST_F(view_test, screen_positions_follow_the_pose_and_the_offset_and_lead_back) {
  viewer.field_of_view = 90;
  viewer.object().set_position({5, 1, 0});
  viewer.object().set_euler({0, 90, 0});
  viewer.screen_offset = {0.25f, 0};

  // Facing +x, the right hand points along -z.
  const vec3 point{15, 6, -5};
  // From the camera the point is 10 ahead, 5 right and 5 up. At 90 degrees half the height, 360,
  // spans 10 units at that depth, so 5 units are 180 pixels. The offset adds a quarter of the 1280
  // width, 320. The z is the depth.
  const vec3 seen = viewer.world_to_screen(point);
  EXPECT_LT(glm::distance(seen, vec3{640 + 320 + 180, 360 + 180, 10}), 0.01f);
  // A negative z marks a point behind the camera.
  EXPECT_LT(viewer.world_to_screen({0, 1, 0}).z, 0);

  const screen_ray ray = viewer.ray_through(seen);
  // Walking the plain distance along the ray reaches the point only if the direction has unit
  // length.
  const vec3 reached = ray.origin + ray.direction * glm::distance(ray.origin, point);
  EXPECT_LT(glm::distance(reached, point), 0.001f);
}

TEST_F(view_test, only_what_the_camera_can_see_is_gathered) {
  add_ball("ahead", {0, 0, 10});
  add_ball("on_the_edge", {11, 0, 10});
  add_ball("aside", {30, 0, 10});
  add_ball("behind", {0, 0, -10});
  // This ball is straight ahead but too small at its distance to be worth drawing.
  add_ball("speck", {0, 0, 900}, 0.05f);
  // The flag overrides both direction and distance: this ball is behind the camera and 9000 away.
  add_ball("sky", {0, 0, -9000}).always_visible = true;
  add_ball("inactive", {0, 0, 10}).object().set_active(false);
  add_ball("disabled", {0, 0, 10}).set_enabled(false);
  add_ball("masked", {0, 0, 10}).object().set_layer(3);
  add_ball("near_terrain", {0, 0, 45}).object().set_layer(8);
  add_ball("far_terrain", {0, 0, 55}).object().set_layer(8);
  viewer.layer_mask = ~(1U << 3);
  // Layer 8 ends at 50, which keeps the ball at 45 and drops the one at 55.
  viewer.layer_cull_distances[8] = 50;

  EXPECT_THAT(gathered(), UnorderedElementsAre("ahead", "on_the_edge", "sky", "near_terrain"));
}

TEST_F(view_test, near_solid_things_cast_shadows_even_from_out_of_view) {
  scene.root().add_child("sun").add<light>();
  add_ball("ahead", {0, 0, 10});
  add_ball("behind", {0, 0, -5});
  add_ball("distant", {0, 0, 100});
  // This ball encloses the camera and is kept out of the casters.
  add_ball("room", {0, 0, 0}, 40);
  add_ball("glass", {0, 0, 10}).own_material().blend = blend_mode::transparent;

  EXPECT_THAT(gathered(true), UnorderedElementsAre("ahead", "behind"));
}

}  // namespace
}  // namespace kelvara::engine
