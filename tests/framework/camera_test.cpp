/*
 * Drives the camera with pointer input in a running game and checks the values it steers by: the
 * orbit's axis, the rotation target, the zoom target and the pan published on zu. Some tests use
 * the player's whole drags and wheel turns, which are given time to settle. Others push single
 * pointer events and step the game themselves, to look at the state between press, move and
 * release.
 */
#include "framework/camera/zu_camera.h"
#include "framework/menus/zu_menu.h"
#include "framework/zu.h"
#include "support/running_game.h"

namespace kelvara {
namespace {

using engine::pointer_phase;

constexpr vec2 middle{640, 360};

/// The orbiting camera, with no page or panel in front of it.
struct game_camera : testing::running_game {
  game_camera() {
    // Pages would take the pointer before the camera does. The wait lets the camera come to rest,
    // so that later differences come from the input alone.
    zu::core->menu->turn_off_menus();
    camera.load_profile("boat");
    player.wait(1);
  }

  // Only queues the event. The caller steps, which lets two fingers go down within one step.
  static void point(pointer_phase phase, vec2 pixel, int pointer = engine::mouse_pointer) {
    engine::input().push(engine::pointer_event{phase, pointer, pixel});
  }

  float orbit_turned_by(vec2 from, vec2 to) {
    const float before = camera.vcam_freelook->x_axis.value;
    player.drag(from, to);
    player.wait(1);
    // Brings the difference into -180 to 180: going from 350 to 20 reads as 30, not -330.
    return std::remainder(camera.vcam_freelook->x_axis.value - before, 360.0f);
  }

  zu_camera& camera = *zu::core->camera;
};

TEST_F(game_camera, a_drag_orbits_by_its_own_length_wherever_the_last_one_ended) {
  const float turn = orbit_turned_by({200, 300}, {300, 300});
  EXPECT_NEAR(turn, 30, 0.5f);
  // This drag starts 600 pixels from where the last one ended. If that jump counted, the turn
  // would not be the mirror image of the first.
  EXPECT_NEAR(orbit_turned_by({900, 400}, {800, 400}), -turn, 0.5f);

  camera.disable_orbit_cam();
  EXPECT_NEAR(orbit_turned_by({200, 300}, {300, 300}), 0, 0.01f);
}

TEST_F(game_camera, a_pan_starts_without_a_jump_and_stops_short_of_straight_up) {
  camera.current_profile->type = camera_type::utility;
  // Changing the profile's type does nothing for the test until the mode is updated from it.
  camera.update_camera_mode();
  player.drag({200, 300}, {300, 300});
  player.drag({900, 500}, {1000, 500});
  // Two drags of 100 pixels add up to 200. The jump between them, 600 across and 200 up, must add
  // nothing to either axis.
  EXPECT_NEAR(camera.camera_rotation_target.y, -200 * 0.1618f, 0.01f);
  EXPECT_NEAR(camera.camera_rotation_target.x, 0, 0.01f);

  // A finger turns it the other way.
  point(pointer_phase::down, {200, 100}, 1);
  player.step();
  point(pointer_phase::move, {400, 600}, 1);
  player.step();
  EXPECT_NEAR(camera.camera_rotation_target.y, 0, 0.01f);
  // The finger's 200 pixels across cancel the mouse's turn. Its 500 pixels up would give 500 *
  // 0.1618 = 80.9, which is held at 55.
  EXPECT_EQ(camera.camera_rotation_target.x, 55);
}

TEST_F(game_camera, the_root_reports_a_pan_while_it_is_held_and_keeps_the_last_step) {
  camera.current_profile->type = camera_type::utility;
  camera.update_camera_mode();
  point(pointer_phase::down, {200, 300});
  player.step();
  EXPECT_TRUE(zu::panning);
  point(pointer_phase::move, {264, 300});
  player.step();
  // The mouse reports where it came from, so a drag to the right is a step to the left.
  EXPECT_EQ(zu::delta_position, vec2(-64, 0));
  EXPECT_EQ(zu::normalized_delta_position, vec2(-64, 0) / zu::screen);
  point(pointer_phase::up, {264, 300});
  player.step();
  EXPECT_FALSE(zu::panning);
  // Releasing ends the pan but does not clear the last step.
  EXPECT_EQ(zu::delta_position, vec2(-64, 0));
}

TEST_F(game_camera, the_published_pan_is_measured_from_the_press) {
  // The second start is away from the middle, so a pan measured from the centre of the screen
  // would fail.
  for (const vec2& start : {middle, vec2{100, 200}}) {
    point(pointer_phase::down, start);
    player.step();
    zu::core->touch_pan_hold();
    EXPECT_EQ(zu::delta_position, vec2{});

    point(pointer_phase::move, start + vec2{32, 0});
    player.step();
    EXPECT_EQ(zu::delta_position, (vec2{-32, 0}));
    point(pointer_phase::up, start + vec2{32, 0});
    zu::core->touch_pan_release();
    player.step();
  }
}

TEST_F(game_camera, a_pinch_or_the_wheel_zooms_until_another_profile_is_loaded) {
  const float start = camera.zoom_target;
  point(pointer_phase::down, middle, 1);
  point(pointer_phase::down, middle + vec2{50, 0}, 2);
  player.step();
  point(pointer_phase::move, middle + vec2{150, 0}, 2);
  player.step();
  // The fingers spread from 50 to 150 pixels apart, and spreading lowers the target, which means
  // closer.
  EXPECT_NEAR(camera.zoom_target, start - 0.1618f, 1e-4f);

  const auto radius_after = [this](float notches) {
    // Fifty notches are meant to run into the end of the range, and the long wait lets the radius
    // catch up with its target.
    player.turn_wheel(middle, notches);
    player.wait(6);
    return camera.vcam_freelook->orbits[1].radius;
  };
  const float nearest = radius_after(50);
  EXPECT_EQ(camera.zoom_target, 0);
  EXPECT_GT(radius_after(-50), nearest + 1);

  // Loading the profile already in use keeps the zoom at its far end, 1. Only a detour through
  // another profile brings back the starting value.
  camera.load_profile("boat");
  EXPECT_EQ(camera.zoom_target, 1);
  camera.load_profile("engine");
  camera.load_profile("boat");
  EXPECT_EQ(camera.zoom_target, start);
}

}  // namespace
}  // namespace kelvara
