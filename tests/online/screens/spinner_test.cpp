/*
 * Steps a world by hand and compares the ring's rotation before and after, with the spinner on one
 * object and the ring it turns on another.
 */
#include "online/leaderboard/spinner.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace kelvara {
namespace {

float turned_degrees(quat from, quat to) {
  return glm::degrees(glm::angle(glm::inverse(from) * to));
}

TEST(spinner, turns_fifty_degrees_a_second_about_its_world_axis_even_under_a_turned_parent) {
  engine::world world;
  scene_object& parent = world.root().add_child("parent");
  parent.set_local_rotation(engine::angle_axis(90, {0, 1, 0}));
  scene_object& ring = parent.add_child("ring");
  auto& turner = world.root().add_child("turner").add<spinner>();
  turner.target = &ring;
  turner.pivot = {0, 1, 0};
  world.settle();

  const quat before = ring.rotation();
  // Ten steps of 0.1 s make one second, so the ring should have turned by 50 degrees.
  for (int frame = 0; frame < 10; ++frame) {
    world.step(0.1f);
  }
  EXPECT_NEAR(turned_degrees(before, ring.rotation()), 50, 0.5f);
  // About the world's up axis: up stays up.
  EXPECT_NEAR(glm::length(ring.up() - vec3{0, 1, 0}), 0, 1e-4f);
}

}  // namespace
}  // namespace kelvara
