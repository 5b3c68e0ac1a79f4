/*
 * Checks how a camera rig on the real camera picks one of the virtual cameras in the scene, blends
 * to it, and copies its place and field of view to the lens. The fixture builds a world with a
 * lens, its rig and a boat to film. Tests add virtual cameras, change or remove them, run some
 * frames and then read the lens, since the rig acts as frames pass. Later tests cover zooming to a
 * subject's length, the chase camera and the orbiting free look camera.
 */
#include "engine/render/rig/camera_rig.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/rig/follow_camera.h"
#include "engine/render/rig/free_look_camera.h"
#include "support/frames.h"

namespace kelvara::engine {
namespace {

using kelvara::testing::frame_seconds;
using kelvara::testing::run_for;

struct rig : ::testing::Test {
  template <typename Camera = virtual_camera>
  Camera& add_camera(vec3 position = {}) {
    return scene.root().add_child("virtual", position).add<Camera>();
  }

  vec3 eye() const { return lens.object().position(); }

  // Has to stay the first member: the references below are initialised in declaration order from
  // its root.
  world scene;
  camera& lens = scene.root().add_child("main").add<camera>();
  camera_rig& brain = lens.object().add<camera_rig>();
  scene_object& boat = scene.root().add_child("boat");
};

TEST_F(rig, shows_the_highest_priority_then_the_latest_and_holds_still_with_none) {
  auto& first = add_camera({1, 0, 0});
  auto& second = add_camera({2, 0, 0});
  second.field_of_view = 35;
  run_for(0.1f);
  EXPECT_EQ(brain.live_camera(), &second);
  EXPECT_EQ(lens.field_of_view, 35);

  // Switching the camera off and on makes it the latest to be activated, so at equal priority it
  // now beats the second one.
  first.object().set_active(false);
  first.object().set_active(true);
  run_for(0.1f);
  EXPECT_EQ(brain.live_camera(), &first);

  second.priority = 1;
  run_for(0.1f);
  EXPECT_EQ(brain.live_camera(), &second);

  first.object().set_active(false);
  second.object().destroy();
  run_for(0.1f);
  EXPECT_EQ(brain.live_camera(), nullptr);
  // With no virtual camera left, the lens stays where the destroyed one had put it.
  EXPECT_EQ(eye(), vec3(2, 0, 0));
}

TEST_F(rig, blends_in_real_time_and_does_not_jump_when_interrupted) {
  // Game time stands still, so the blend can only progress on real time.
  scene.clock.time_scale = 0;
  brain.default_blend = {blend_style::ease_in_out, 1};
  add_camera({0, 0, 0});
  run_for(0.1f);
  EXPECT_FALSE(brain.blending()) << "there is nothing to blend the first camera from";

  auto& passing = add_camera({10, 0, 0});
  run_for(0.25f);
  // A quarter of the way through the one-second blend, easing gives 3 * 0.25² - 2 * 0.25³ =
  // 0.15625 of the 10 m.
  EXPECT_NEAR(eye().x, 1.5625f, 0.01f);

  // The camera being blended to vanishes midway. The new blend has to start from where the eye is
  // now, near 1.56, not from either camera's position.
  passing.object().destroy();
  add_camera({-10, 0, 0});
  run_for(2 * frame_seconds);
  EXPECT_NEAR(eye().x, 1.5625f, 0.05f);
  run_for(1);
  EXPECT_EQ(eye(), vec3(-10, 0, 0));
  EXPECT_FALSE(brain.blending());
}

TEST_F(rig, a_blend_keeps_up_with_a_racing_boat) {
  brain.default_blend = {blend_style::ease_in_out, 1};
  auto& chase = add_camera<follow_camera>();
  chase.follow = &boat;
  run_for(0.1f);
  chase.object().set_active(false);
  // The cockpit camera rides on the boat, so both ends of the blend move with it.
  boat.add_child("cockpit").add<virtual_camera>();

  for (int frame = 0; frame < 70; ++frame) {
    boat.set_position(boat.position() + vec3{0, 0, 100 * frame_seconds});
    scene.step(frame_seconds);
    // Half a second in, the boat has gone 50 m. A blend from a fixed point in the world would then
    // trail by about 25 m.
    ASSERT_LT(glm::distance(eye(), boat.position()), 6.4f);
  }
}

TEST_F(rig, a_camera_given_its_subjects_length_keeps_it_the_same_size_at_any_distance) {
  auto& across = add_camera();
  across.look_at = &boat;
  across.field_of_view = 60;
  across.subject_length = 6;
  // A length of 6 m at half the picture's width asks for a picture 12 m wide at the boat. At 20 m
  // that is a vertical angle of about 19 degrees, and it narrows with distance.
  across.subject_share = 0.5f;
  scene.device.screen_size = {1280, 720};
  float last = 90;
  for (const float metres : {20.0f, 40.0f, 80.0f}) {
    boat.set_position({metres, 0, 0});
    run_for(0.1f);
    // The picture's width at the boat, in metres, is twice the boat's length.
    const float wide = 2 * metres * std::tan(glm::radians(lens.field_of_view) / 2) * 16 / 9;
    EXPECT_NEAR(wide, 12, 0.5f) << metres;
    EXPECT_LT(lens.field_of_view, last);
    last = lens.field_of_view;
  }
  // At 2 m, a 12 m wide picture would need about 119 degrees, so the camera's own 60 acts as the
  // upper limit.
  boat.set_position({2, 0, 0});
  run_for(0.1f);
  EXPECT_FLOAT_EQ(lens.field_of_view, 60) << "close by, it opens no wider than its own lens";
}

TEST_F(rig, the_chase_camera_turns_with_the_heading_but_not_with_pitch_or_roll) {
  auto& chase = add_camera<follow_camera>();
  chase.follow = &boat;
  chase.transposer.follow_offset = {0, 2, -5};
  boat.set_euler({-30, 90, 20});
  run_for(frame_seconds);
  // A yaw of 90 degrees turns the 5 m behind the boat from -z to -x. The height stays exactly 2
  // because pitch and roll are left out of the offset.
  EXPECT_LT(glm::distance(eye(), vec3{-5, 2, 0}), 1e-3f);
}

TEST_F(rig, free_look_frames_its_subject_on_every_orbit_and_obeys_only_named_axes) {
  auto& orbiter = add_camera<free_look_camera>();
  orbiter.follow = orbiter.look_at = &boat;
  // The subject belongs at 80% across and 30% down, which is pixel (1024, 216) on a 1280 by 720
  // screen.
  orbiter.composers.fill({0.8f, 0.3f});
  for (const auto& [place, height] : {std::pair{0.0f, 0.2f}, {0.5f, 2.0f}, {1.0f, 5.0f}}) {
    orbiter.y_axis.value = place;
    run_for(frame_seconds);
    EXPECT_NEAR(eye().y, height, 1e-4f);
    EXPECT_NEAR(lens.world_to_screen(boat.position()).x, 0.8f * 1280, 0.5f);
    EXPECT_NEAR(lens.world_to_screen(boat.position()).y, 0.3f * 720, 0.5f);
    // A level right vector means that the framing was reached without rolling the camera.
    EXPECT_NEAR(lens.object().right().y, 0, 1e-5f);
  }

  // An axis without a name takes no input, so y stays at 1 and the eye ends at the top orbit's
  // height of 5, though the input function answers 30 to any name.
  orbiter.y_axis.name.clear();
  brain.axis_input = [](const std::string&) { return 30.0f; };
  run_for(frame_seconds);
  brain.axis_input = {};
  run_for(2);
  EXPECT_LT(glm::distance(eye(), vec3{-4, 5, 0}), 0.01f);
}

}  // namespace
}  // namespace kelvara::engine
