/*
 * Plays named animator states on a box, and poses an arm and a head by inverse kinematics, then
 * checks where things stand after set spans of simulated time. The fixture puts the box at x = 10,
 * the rest pose that offsets add to and that a fade to an empty state returns to. State tests
 * describe a state by chained calls, play it, run frames with run_for, and read x() or the words
 * that callbacks left in heard.
 */
#include "engine/anim/animator.h"

#include <gmock/gmock.h>

#include "engine/anim/inverse_kinematics.h"
#include "engine/core/log.h"
#include "support/frames.h"

namespace kelvara::engine {
namespace {

using ::testing::ElementsAre;
using testing::run_for;

class animation : public ::testing::Test {
 protected:
  // The text is captured by value, since the callback runs after this call has returned.
  std::function<void()> note(std::string text) {
    return [this, text] { heard.push_back(text); };
  }

  float x() const { return box.local_position().x; }

  world scene;
  // Members are built in order of declaration, so scene has to stand before box, and box before
  // anim.
  scene_object& box = scene.root().add_child("box", {10, 0, 0});
  animator& anim = box.add<animator>();
  std::vector<std::string> heard;
};

TEST_F(animation, a_state_runs_once_holds_its_pose_and_then_leaves_the_object_alone) {
  // The keys are offsets from the rest pose of 10, so x starts at 10 + 1 = 11, is 10 + 3 = 13
  // halfway along the linear key, and ends at 10 + 5 = 15.
  anim.state("slide").move_by(box, {{0, {1, 0, 0}}, {1, {5, 0, 0}, easing::linear}});
  anim.play("slide");
  EXPECT_EQ(x(), 11);
  run_for(0.5f);
  anim.play("slide");
  EXPECT_NEAR(x(), 13, 1e-3f) << "playing a running state does not restart it";
  anim.restart("slide");
  EXPECT_EQ(x(), 11);
  run_for(2);
  EXPECT_EQ(x(), 15);
  EXPECT_FALSE(anim.playing());

  // The state is over, so a position set from outside must stay and not be pulled back to 15.
  box.set_local_position({});
  run_for(0.1f);
  EXPECT_EQ(x(), 0);

  const log::capture logged;
  anim.play("missing");
  EXPECT_EQ(logged.errors.size(), 1U);
}

TEST_F(animation, events_fire_in_order_on_every_lap_but_never_after_an_interruption) {
  // The events are declared out of order on purpose. With intro over at its last event, 0.2, spin
  // gets 0.3 of the 0.5 seconds, and its event at 0.05 of each 0.1 second lap falls at 0.05, 0.15
  // and 0.25: three laps from two long frames.
  anim.state("intro").at(0.2f, note("b")).at(0.1f, note("a")).on_end(note("end")).then("spin");
  anim.state("spin").at(0.05f, note("lap")).lasting(0.1f).loop().on_end(note("never"));
  anim.play("intro");
  run_for(0.5f, 0.25f);
  EXPECT_THAT(heard, ElementsAre("a", "b", "end", "lap", "lap", "lap"));

  heard.clear();
  // Asking for "intro" again adds to the same state. The first frame of 0.25 spans all its events,
  // yet switching the box off at 0.15 must hold back "b" at 0.2 and "end", and switching it on
  // again must not resume them.
  anim.state("intro").at(0.15f, [this] { box.set_active(false); });
  anim.play("intro");
  run_for(1, 0.25f);
  box.set_active(true);
  run_for(1);
  EXPECT_THAT(heard, ElementsAre("a"));
}

TEST_F(animation, a_cross_fade_starts_from_the_shown_pose_and_an_empty_state_is_the_rest_pose) {
  anim.state("out").position(box, {{0, {20, 0, 0}}});
  anim.state("idle");
  anim.play("out");
  // The fade begins at the shown 20, not at the rest pose, so half a second in x is midway between
  // 20 and 10.
  anim.play("idle", 1);
  EXPECT_EQ(x(), 20);
  run_for(0.5f);
  EXPECT_NEAR(x(), 15, 0.01f);
  run_for(1);
  EXPECT_EQ(x(), 10);
}

TEST_F(animation, layers_and_parameters_add_up) {
  anim.state("base").position(box, {{0, {100, 0, 0}}}).autoplay();
  anim.state("kick").on_layer(1).move_by(box, {{0, {20, 0, 0}}});
  // A tilt of -0.5 lies a quarter of the way from -1 to 1, which gives -4 + 8 * 0.25 = -2. With
  // rumble weighing its offset of 1 by 0.25, the sum is 100 + 20 - 2 + 0.25 = 118.25.
  anim.scrubbed_by("tilt").move_by(box, {{-1, {-4, 0, 0}}, {1, {4, 0, 0}, easing::linear}});
  anim.weighted_by("rumble").move_by(box, {{0, {1, 0, 0}}, {1, {1, 0, 0}}});
  anim.play("kick");
  anim.set_float("tilt", -0.5f);
  anim.set_float("rumble", 0.25f);
  run_for(0.1f);
  EXPECT_FLOAT_EQ(x(), 118.25f);
  anim.set_float("rumble", 0);
  run_for(0.1f);
  EXPECT_FLOAT_EQ(x(), 118);
}

TEST_F(animation, only_a_real_time_animator_runs_while_paused) {
  float game_value = 0;
  float real_value = 0;
  // Both animators sit on the same object, so their time source is what sets them apart when the
  // scale is 0.
  auto& real = box.add<animator>(time_source::real);
  anim.state("up").drive([&](float value) { game_value = value; }, {{0, 0}, {1, 1}}).autoplay();
  real.state("up").drive_by_curve([&](float value) { real_value = value; }, {{0, 0}, {1, 1}});
  real.play("up");
  scene.clock.time_scale = 0;
  run_for(2);
  EXPECT_EQ(game_value, 0);
  EXPECT_EQ(real_value, 1);
}

TEST(easings, all_run_from_zero_to_one) {
  using enum easing;
  for (const easing kind : {smooth, linear, in, out, overshoot, bounce, step}) {
    EXPECT_NEAR(ease(kind, 0), 0, 1e-6f);
    EXPECT_NEAR(ease(kind, 1), 1, 1e-6f);
  }
  // Overshoot has to pass its end value on the way, which the checks at 0 and 1 cannot show.
  EXPECT_GT(ease(overshoot, 0.6f), 1.05f);
}

TEST_F(animation, a_hand_reaches_its_target_with_the_elbow_down_and_the_head_stops_at_its_limit) {
  // The quarter turn makes local and world axes differ, so a solver that mixes them up misses the
  // target.
  box.set_local_euler({0, 90, 0});
  scene_object& upper = box.add_child("upper");
  scene_object& lower = upper.add_child("lower", {0, 0, 0.3f});
  scene_object& hand = lower.add_child("hand", {0, 0, 0.29f});
  scene_object& head = box.add_child("head");
  // The target is about 0.40 from the shoulder and the arm is 0.3 + 0.29 = 0.59 long, so the elbow
  // must bend, and downwards.
  scene_object& target = box.add_child("target", {0.2f, 0, 0.35f});
  box.add<hand_ik>().left_hand = {
      .upper = &upper, .lower = &lower, .end = &hand, .target = &target};
  box.add<look_at_ik>(head).target = &target;

  run_for(0.1f);
  EXPECT_LT(glm::distance(hand.position(), target.position()), 1e-3f);
  EXPECT_LT(lower.position().y, -0.1f);
  EXPECT_GT(glm::dot(head.forward(), glm::normalize(target.position() - head.position())), 0.999f);

  // Now the target is out of reach and 135 degrees to the side: the arm stretches to its full 0.59
  // and the head stops at 70.
  target.set_local_position({3, 0, -3});
  run_for(0.1f);
  EXPECT_NEAR(glm::distance(hand.position(), upper.position()), 0.59f, 1e-3f);
  EXPECT_NEAR(head.local_euler().y, 70, 0.1f);
}

}  // namespace
}  // namespace kelvara::engine
