/*
 * Builds small trees of objects and checks the calls their components get, the poses they end up
 * with, and how the world handles time and input. A probe writes each call it receives to a log
 * shared by the whole test, so one list shows the order across objects. Tests change the tree,
 * step the world, and compare the log, often after clearing what the setup left there. Poses are
 * compared by distance, as rotations bring rounding.
 */
#include <gmock/gmock.h>

#include "engine/core/world.h"
#include "support/frames.h"

namespace kelvara::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using calls = std::vector<std::string>;

struct probe : component {
  probe(calls& record, std::string label, int rank = 0)
      : log(record), name(std::move(label)), order(rank) {}

  void on_create() override { note("create"); }
  void on_enable() override { note("enable"); }
  void on_start() override { note("start"); }
  void on_update() override { note("update"); }
  void on_late_update() override { note("late"); }
  void on_disable() override { note("disable"); }
  void on_destroy() override { note("destroy"); }
  int step_order() const override { return order; }
  void note(const char* call) { log.push_back(name + " " + call); }

  calls& log;
  std::string name;
  int order;
};

class private_stepper : public component {
  void on_fixed_update() override {}
};

// Checked while compiling. A hook overridden as private, as in private_stepper, must be found as
// well, and a plain component must give 0.
static_assert(overridden_steps<component>() == 0);
static_assert(overridden_steps<probe>() == 6);
static_assert(overridden_steps<private_stepper>() == 1);

struct scene_test : ::testing::Test {
  // Probes hold a reference to this log. It is declared before world so that it is destroyed after
  // it, and a probe that is called while the world ends still finds it.
  calls log;
  engine::world world;
};

void expect_near(vec3 actual, vec3 expected) {
  EXPECT_LT(glm::distance(actual, expected), 1e-3f)
      << actual.x << ", " << actual.y << ", " << actual.z;
}

TEST_F(scene_test, everything_is_created_before_anything_starts_and_order_decides_who_is_first) {
  world.root().add_child("reader").add<probe>(log, "b");
  world.root().add_child("writer").add<probe>(log, "a", -1);
  scene_object& pooled = world.root().add_child("pooled");
  pooled.add<probe>(log, "idle");
  pooled.set_active(false);

  world.step(0.01f);

  // Creation and enabling follow the order of adding, b before a. Starting and both updates follow
  // step_order, where -1 puts a before b. The pooled object is created but gets nothing else while
  // it is inactive.
  EXPECT_THAT(log, ElementsAre("b create", "a create", "idle create", "b enable", "a enable",
                               "a start", "b start", "a update", "b update", "a late", "b late"));
}

TEST_F(scene_test, an_inactive_parent_silences_a_child_without_touching_its_own_flag) {
  scene_object& parent = world.root().add_child("parent");
  scene_object& child = parent.add_child("child");
  child.add<probe>(log, "c");
  world.step(0.01f);
  log.clear();

  parent.set_active(false);
  world.step(0.01f);
  EXPECT_TRUE(child.active_self());
  EXPECT_FALSE(child.active_in_hierarchy());

  // Moving the child out from under the inactive parent is enough to enable it again. There is no
  // second "c start", as a component starts once.
  child.set_parent(world.root());
  world.step(0.01f);
  EXPECT_THAT(log, ElementsAre("c disable", "c enable", "c update", "c late"));
}

TEST_F(scene_test, a_destroyed_subtree_stops_at_once_and_is_freed_with_the_frame) {
  scene_object& parent = world.root().add_child("parent");
  scene_object& child = parent.add_child("child");
  child.add<probe>(log, "c");
  world.step(0.01f);
  log.clear();

  // The child is destroyed both by itself and with its parent, yet it must be disabled and
  // destroyed once, with no update in between.
  child.destroy();
  parent.destroy();
  world.step(0.01f);

  EXPECT_THAT(log, ElementsAre("c disable", "c destroy"));
  EXPECT_THAT(world.root().children(), IsEmpty());
}

TEST_F(scene_test, reparenting_keeps_the_chosen_pose) {
  scene_object& parent = world.root().add_child("parent", {10, 0, 0});
  parent.set_local_euler({0, 90, 0});
  parent.set_local_scale(2);
  scene_object& stays = world.root().add_child("stays", {0, 0, 1});
  scene_object& follows = world.root().add_child("follows", {0, 0, 1});

  // With the world pose kept, the object must not move, turn or grow, although its new parent is
  // shifted, turned and twice as large.
  stays.set_parent(parent, keep::world_pose);
  follows.set_parent(parent, keep::local_pose);

  expect_near(stays.position(), {0, 0, 1});
  expect_near(stays.forward(), axis_forward);
  expect_near(stays.world_scale(), vec3{1});
  // The local (0, 0, 1) is doubled to (0, 0, 2), turned by 90 degrees to (2, 0, 0), and shifted by
  // 10 to (12, 0, 0).
  expect_near(follows.position(), {12, 0, 0});
  expect_near(follows.forward(), axis_right);

  parent.set_position({0, 5, 0});
  expect_near(follows.position(), {2, 5, 0});
  // follows is a child of parent, so this would close a loop in the tree.
  EXPECT_THROW(parent.set_parent(follows), std::logic_error);
}

TEST(rotation_test, euler_angles_read_back_within_a_full_turn) {
  // Negative angles come back with a full turn added: -10 as 350 and -90 as 270.
  expect_near(to_euler(from_euler({-10, -90, 30})), {350, 270, 30});
  expect_near(from_euler({90, 0, 0}) * axis_forward, -axis_up);
  // At a pitch of 90 the yaw and the roll turn about the same line, so many angles mean one
  // rotation. The test compares what the rotation does to a vector, not the angles.
  expect_near(from_euler(to_euler(from_euler({90, 40, 10}))) * axis_right,
              from_euler({90, 40, 10}) * axis_right);
  // Straight up and straight down are the hard cases, as a rotation built from a direction and an
  // up axis has no side axis there.
  for (const vec3& direction : {axis_up, -axis_up, axis_right, -axis_forward}) {
    expect_near(look_rotation(direction) * axis_forward, direction);
  }
}

TEST_F(scene_test, fixed_steps_follow_game_time_at_any_frame_rate) {
  for (const float rate : {20.0f, 60.0f, 144.0f}) {
    const double before = world.clock.fixed_time();
    kelvara::testing::run_for(2, 1 / rate);
    // Fixed time moves in whole steps, so it may differ from the 2 seconds by up to one step. The
    // clock is shared by all three rates, hence the difference.
    EXPECT_NEAR(world.clock.fixed_time() - before, 2, fixed_delta_time);
  }
  const double before_stall = world.clock.time();
  // A frame of a whole minute must not be played in full: game time is held to less than a second,
  // which also limits the fixed steps to catch up on.
  world.step(60);
  EXPECT_LT(world.clock.time() - before_stall, 1);
}

TEST_F(scene_test, losing_focus_releases_what_is_held) {
  world.input.push(key_event{key::space});
  world.input.push(pointer_event{pointer_phase::down, 3, {5, 5}});
  world.step(0.01f);
  EXPECT_TRUE(world.input.key_pressed(key::space));

  // This press is still waiting for a step when everything is released, and has to be released
  // too.
  world.input.push(pointer_event{pointer_phase::down, mouse_pointer, {1, 1}});
  world.input.release_all();
  world.step(0.01f);
  EXPECT_FALSE(world.input.key_held(key::space));
  EXPECT_FALSE(world.input.mouse_held());
  EXPECT_THAT(world.input.touches(), IsEmpty());
  // The press itself and three releases, for the key, the touch and the mouse. Events of the
  // earlier step are gone.
  EXPECT_EQ(world.input.events().size(), 4U);
}

}  // namespace
}  // namespace kelvara::engine
