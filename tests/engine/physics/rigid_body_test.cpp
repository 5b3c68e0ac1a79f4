/*
 * Steps a small world through time and compares the motion of bodies, a character and a cloth with
 * hand-worked numbers. The fixture holds the world and a list of crossed beams, which the beam
 * listeners fill while the world steps. Tests place objects, advance time with run_for or
 * scene.step, then read poses, velocities or that list. The expected values rest on a fixed step
 * of 1/128 second, so a speed of 128 moves a body one unit per step.
 */
#include "engine/physics/rigid_body.h"

#include <gmock/gmock.h>

#include "engine/physics/box_volume.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/cloth.h"
#include "engine/physics/physics_world.h"
#include "support/frames.h"

namespace kelvara::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::run_for;

class physics : public ::testing::Test {
 protected:
  /// A body that nothing pulls down.
  rigid_body& add_glider(vec3 velocity) {
    // Freezing y holds the height whatever the forces, so a test that needs a fall builds its own
    // body, as the crate does.
    auto& body = scene.root().add_child("glider").add<rigid_body>();
    body.frozen_position.y = true;
    body.velocity = velocity;
    return body;
  }

  trigger_volume& add_beam(float z) {
    auto& beam = scene.root().add_child("beam", {0, 0, z}).add<trigger_volume>(vec3{10, 4, 0.01f});
    // The listener keeps the z given at creation, so a beam moved later still reports its first z.
    beam.on_enter.listen([this, z](rigid_body&) { crossed.push_back(z); });
    return beam;
  }

  scene_object& add_floor() {
    // A slab 1 high centred at -0.5 has its top face at y = 0.
    scene_object& floor = scene.root().add_child("floor", {0, -0.5f, 0});
    floor.add<solid_box>(vec3{40, 1, 40});
    return floor;
  }

  world scene;
  std::vector<float> crossed;
};

struct step_watcher : component {
  void on_fixed_update() override { seen.push_back(object().position().z); }
  std::vector<float> seen;
};

struct tow : component {
  routine pull(float speed) {
    for (;;) {
      co_await fixed_step();
      object().set_position(object().position() + axis_forward * speed * fixed_delta_time);
    }
  }
};

TEST_F(physics, frames_see_smooth_motion_and_fixed_steps_the_true_pose) {
  rigid_body& driven = add_glider({0, 0, 128});
  const auto& watcher = driven.object().add<step_watcher>();
  rigid_body& towed = add_glider({});
  towed.object().set_position({5, 0, 0});
  towed.kinematic = true;
  auto& rope = towed.object().add<tow>();
  rope.start(rope.pull(128));

  // This and the twenty frames below add up to 0.08 s, or 10.24 fixed steps, so the watcher
  // records ten poses, 0 to 9.
  run_for(0.02f, 0.01f);
  for (int frame = 0; frame < 20; ++frame) {
    scene.step(0.003f);
    // The shown pose trails the clock by one fixed step: at 0.08 s it is 128 * 0.08 - 1 = 9.24,
    // between two true poses.
    const double expected = 128 * (scene.clock.time() - fixed_delta_time);
    EXPECT_NEAR(driven.object().position().z, expected, 1e-3);
    EXPECT_NEAR(towed.object().position().z, expected, 1e-3);
  }
  EXPECT_THAT(watcher.seen, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9));
  // The velocity of a kinematic body comes from how far it was moved: one unit in 1/128 s.
  EXPECT_FLOAT_EQ(towed.velocity.z, 128);
}

TEST_F(physics, writing_one_axis_every_frame_leaves_the_others_moving) {
  rigid_body& body = add_glider({3, 0, 128});
  for (int frame = 0; frame < 100; ++frame) {
    scene.step(0.01f);
    const vec3 shown = body.object().position();
    // The y and z written back are the trailing shown values. Taken as a real move, they would
    // drag the body back every frame and it would fall well short of 128 after one second.
    body.object().set_position({7, shown.y, shown.z});
  }
  EXPECT_NEAR(body.box().center.z, 127.5f, 0.6f);
  EXPECT_NEAR(body.box().center.x, 7, 0.1f);
}

TEST_F(physics, impulses_forces_and_drag_follow_the_mass) {
  rigid_body& body = add_glider({});
  body.mass = 6;
  body.add_force_at({0, 0, 12}, {0.5f, 0, 0}, force_mode::impulse);
  EXPECT_FLOAT_EQ(body.velocity.z, 2);
  // The torque is (0.5, 0, 0) x (0, 0, 12) = (0, -6, 0), and a unit cube of mass 6 has an inertia
  // of 6 * (1 + 1) / 12 = 1.
  EXPECT_FLOAT_EQ(body.angular_velocity.y, -6);

  // 768 / 6 * 1/128 adds 1 to the speed of 2 in a single step.
  body.add_force({0, 0, 6 * 128});
  run_for(1);
  EXPECT_NEAR(body.velocity.z, 3, 1e-4f) << "a force lasts one step";

  body.drag = 1;
  run_for(1);
  EXPECT_NEAR(body.velocity.z, 3 / std::exp(1.0f), 0.02f);

  body.kinematic = true;
  const vec3 held = body.box().center;
  body.add_force({0, 0, 1000}, force_mode::impulse);
  run_for(1);
  EXPECT_EQ(body.box().center, held);
  EXPECT_EQ(body.velocity, vec3{});
}

// At speed 150 a step covers about 1.17 units, so 50.1 and 50.3 fall within one step and must be
// sorted by distance, not by creation. The beams at 80 and 80.1 share a step too: switching the
// body off at the first must drop the crossing still due.
TEST_F(physics, thin_triggers_fire_once_and_in_the_order_crossed) {
  add_beam(50.3f);
  add_beam(50.1f);
  add_beam(70).object().set_position({20, 0, 70});
  add_beam(80).on_enter.listen([](rigid_body& body) { body.object().set_active(false); });
  add_beam(80.1f);
  rigid_body& body = add_glider({0, 0, 150});
  body.size = vec3{0.1f};
  run_for(1);
  EXPECT_THAT(crossed, ElementsAre(50.1f, 50.3f, 80));
}

TEST_F(physics, a_body_moved_by_hand_crosses_triggers_unless_it_jumps) {
  add_beam(5);
  rigid_body& body = add_glider({});
  body.kinematic = true;
  // Swapping the list for an empty one lets each expectation see just its own move.
  const auto put_at = [&](float z) {
    body.object().set_position({0, 0, z});
    run_for(0.1f);
    return std::exchange(crossed, {});
  };
  put_at(0);
  EXPECT_THAT(put_at(10), ElementsAre(5));
  // After stop() the next move counts as a jump, so going from 10 back to 0 skips the beam at 5. A
  // move of 400 is a jump by its length alone.
  body.stop();
  EXPECT_THAT(put_at(0), IsEmpty());
  EXPECT_THAT(put_at(400), IsEmpty());
  EXPECT_THAT(put_at(5), ElementsAre(5)) << "landing inside is entering";
  EXPECT_THAT(put_at(5.1f), IsEmpty());
}

TEST_F(physics, bodies_rest_on_solids_and_rays_find_the_nearest) {
  scene_object& floor = add_floor();
  add_beam(0).object().set_position({5, 2, 0});
  scene_object& crate = scene.root().add_child("crate", {0, 3, 0});
  crate.add<rigid_body>();
  run_for(3);
  EXPECT_NEAR(crate.position().y, 0.5f, 0.02f);

  auto& space = the<physics_world>();
  EXPECT_EQ(space.raycast({0, 9, 0}, -axis_up, 20).value().object, &crate);
  // The direction has length 3, yet the distance comes back in world units. The ray also passes
  // through the beam at y = 2, since triggers do not stop rays.
  const surface_hit ground = space.raycast({5, 9, 0}, {0, -3, 0}, 20).value();
  EXPECT_EQ(ground.object, &floor);
  EXPECT_NEAR(ground.distance, 9, 0.01f);
  EXPECT_FALSE(space.raycast({5, 9, 0}, -axis_up, 8));
}

TEST_F(physics, a_character_lands_and_slides_along_a_wall) {
  add_floor();
  scene.root().add_child("wall", {3, 2, 0}).add<solid_box>(vec3{1, 4, 40});
  auto& walker = scene.root().add_child("walker", {0, 5, 0}).add<character_controller>();
  scene.settle();
  walker.move({0, -0.1f, 0});
  EXPECT_FALSE(walker.grounded());
  // The moves ask for 6 units along x and z. The wall's face at x = 2.5 holds the centre at 2,
  // while z still gets its full 6.
  for (int step = 0; step < 200; ++step) {
    walker.move({0.03f, -0.1f, 0.03f});
  }
  EXPECT_TRUE(walker.grounded());
  EXPECT_LT(glm::distance(walker.object().position(), vec3{2, 1, 6}), 0.15f);
}

TEST_F(physics, a_flag_flies_downwind_and_survives_racing_speed) {
  auto& flag = scene.root().add_child("flag").add<cloth>();
  const std::size_t top_of_fly = 9;
  flag.external_acceleration = {50, 0, 0};
  run_for(3);
  EXPECT_GT(flag.positions()[top_of_fly].x, 0.4f);

  flag.external_acceleration = {};
  float widest_flap = 0;
  for (int frame = 0; frame < 300; ++frame) {
    flag.object().set_position({0, 0, 2.5f * frame});
    scene.step(testing::frame_seconds);
    // The first 200 frames are left out, so the swing from the earlier side wind cannot pass for
    // flapping.
    widest_flap = frame < 200 ? 0 : std::max(widest_flap, flag.positions()[top_of_fly].x);
  }
  // Positions are relative to the flag's object, so the pinned corner stays at zero while the flag
  // travels.
  EXPECT_EQ(flag.positions().front(), vec3{});
  EXPECT_NEAR(flag.positions()[top_of_fly].z, -0.6f, 0.12f);
  EXPECT_GT(widest_flap, 0.02f);
}

}  // namespace
}  // namespace kelvara::engine
