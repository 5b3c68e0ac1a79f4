/*
 * Checks how a boat floats, planes, turns, flips and floods, by running real physics steps on a
 * complete boat. The helper class gives each test its own world with a ship, a floating hull and a
 * small component that pushes the boat on every physics step while recording its extremes of
 * height and tilt. Tests set thrust, storm and rudder, let time run, and compare speed, heading,
 * those extremes and the number of floodings. The last test requires identical results whatever
 * the frame rate.
 */
#include <gtest/gtest.h>

#include "engine/physics/box_volume.h"
#include "engine/physics/hull_buoyancy.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/ship_controller.h"
#include "support/frames.h"

namespace kelvara::engine {
namespace {

using testing::run_for;
using testing::run_until;

/// A boat on the water in a world of its own, with an engine whose thrust fades towards 150 m/s.
class test_boat {
 public:
  /// Pushes the boat, and keeps the worst of what happens to it.
  struct drive : component {
    // Runs on the physics step, not the frame, so the pushes and the records do not depend on the
    // frame rate.
    void on_fixed_update() override {
      rigid_body& body = *ship->body;
      // The factor is 1 at 90% of top speed and 0 at top speed. For 150 m/s that means full thrust
      // at 135 and half at 142.5.
      ship->engines[0].apply_thrust(thrust *
                                    inverse_lerp(top_speed, top_speed * 0.9f, body.speed()));
      const vec3 bow = object().transform_point({0, 0, 0.5f});
      body.add_force_at({storm * -20, 0, 0}, bow);
      // Every 160th step a wave knocks the bow sideways and up. Scaling by mass gives light and
      // heavy boats the same change of speed, 0.42 m/s along each axis in a full storm.
      if (++steps % 160 == 0) {
        body.add_force_at(vec3{-0.42f, 0.42f, 0} * storm * body.mass, bow, force_mode::impulse);
      }
      lowest = std::min(lowest, object().position().y);
      highest = std::max(highest, object().position().y);
      // The tilt is the angle between the boat's up and the world's. Rounding can push the cosine
      // slightly above 1, where acos would return NaN, hence the min.
      steepest = std::max(steepest, glm::degrees(std::acos(std::min(object().up().y, 1.0f))));
    }

    ship_controller* ship = nullptr;
    float thrust = 0;
    float top_speed = 150;
    float storm = 0;
    int steps = 0;
    // The extremes start from zero and only ever widen, so a test that wants them for a later
    // stretch has to reset them first.
    float lowest = 0;
    float highest = 0;
    float steepest = 0;
  };

  explicit test_boat(float mass = 100, vec3 size = {2, 0.56f, 5.2f}) {
    // Has to be set before the first physics step, which dereferences it.
    engine.ship = &ship;
    body.mass = mass;
    body.angular_drag = 1;
    object.add_child("hull").add<hull_buoyancy>(size).start_floating(body);
    // The listener keeps a pointer to this object, so a test_boat must stay where it was built.
    ship.on_flooded.listen([this] { ++floods; });
  }

  // Nose down counts as positive pitch, so the sign is turned round.
  float bow_up_degrees() const { return -delta_degrees(0, object.euler().x); }
  float heading() const { return delta_degrees(0, object.euler().y); }

  // Order matters from here on: the object needs the world, and the body is the one that the ship
  // controller already holds.
  world scene;
  scene_object& object = scene.root().add_child("boat");
  ship_controller& ship = object.add<ship_controller>();
  rigid_body& body = *ship.body;
  drive& engine = object.add<drive>();
  int floods = 0;
};

TEST(hull, settles_on_its_waterline_and_bobs_in_place) {
  test_boat boat;
  boat.object.set_position({0, 0.8f, 0});
  boat.object.set_euler({10, 0, 25});
  run_for(8);
  // Forgets the drop from 0.8 m and the initial tilt, so that the figures below describe the
  // settled boat alone.
  boat.engine.lowest = boat.engine.highest = boat.engine.steepest = 0;
  run_for(20);

  EXPECT_NEAR(boat.engine.highest, 0.025f, 0.015f);
  EXPECT_NEAR(boat.engine.lowest, -0.025f, 0.015f);
  // A tilt between 0.3 and 2.1 degrees: the boat has to keep rocking a little, and one lying
  // perfectly still would fail.
  EXPECT_NEAR(boat.engine.steepest, 1.2f, 0.9f);
  EXPECT_LT(glm::length(boat.object.position()), 0.05f);
  EXPECT_EQ(boat.floods, 0);
}

TEST(hull, idles_forward_coasts_to_rest_and_backs_slowly) {
  test_boat boat;
  boat.engine.thrust = 400;
  run_for(1);
  // Without drag, 400 N on 100 kg would reach 4 m/s after one second, so the water has to take off
  // a modest part.
  EXPECT_NEAR(boat.body.velocity.z, 3.3f, 0.5f);
  boat.engine.thrust = 0;
  run_for(10);
  EXPECT_LT(boat.body.velocity.z, 0.1f);
  boat.engine.thrust = -3000;
  run_for(5);
  // Drag has to hold the boat to between 6 and 12 m/s astern; 3000 N for 5 s would otherwise give
  // 150.
  EXPECT_NEAR(boat.body.velocity.z, -9, 3);
  EXPECT_EQ(boat.floods, 0);
}

TEST(hull, planes_a_quarter_mile_straight_through_the_worst_weather) {
  struct run {
    float thrust, top_speed, mass;
    vec3 size;
  };
  for (const run& each :
       {run{4000, 25, 100, {2, 0.56f, 5.2f}}, run{4000, 150, 130, {2, 0.56f, 6}},
        run{20000, 150, 100, {2, 0.56f, 5.2f}}, run{20000, 150, 130, {2.4f, 0.56f, 7.4f}}}) {
    SCOPED_TRACE(::testing::Message() << each.thrust << " N up to " << each.top_speed << " m/s");
    test_boat boat{each.mass, each.size};
    int finishes = 0;
    boat.scene.root()
        .add_child("finish", {0, 0, 400})
        .add<trigger_volume>(vec3{10, 4, 0.01f})
        .on_enter.listen([&](rigid_body&) { ++finishes; });
    boat.engine.thrust = each.thrust;
    boat.engine.top_speed = each.top_speed;
    boat.engine.storm = 1;

    // Runs to 20 m past the gate, so that a second entry would be counted too.
    ASSERT_TRUE(run_until([&] { return boat.object.position().z > 420; }));
    EXPECT_EQ(finishes, 1);
    EXPECT_GT(boat.body.speed(), each.top_speed * 0.9f);
    EXPECT_LT(std::abs(boat.object.position().x), 1.5f);
    EXPECT_GT(boat.bow_up_degrees(), 0.5f);
    EXPECT_LT(boat.engine.steepest, 8);
    EXPECT_LT(boat.engine.highest, 0.2f);
    EXPECT_EQ(boat.floods, 0);
  }
}

TEST(hull, turns_with_the_rudder_and_then_holds_the_new_course) {
  for (const float top_speed : {6.0f, 30.0f, 120.0f}) {
    SCOPED_TRACE(top_speed);
    test_boat boat;
    boat.engine.thrust = 8000;
    boat.engine.top_speed = top_speed;
    run_for(3);
    boat.ship.input.rudder = 1;
    run_for(0.5f);
    boat.ship.input.rudder = 0;
    run_for(2);
    // The course is read two seconds after the rudder is centred, once the swing has died down.
    // Two more seconds must not change it by more than 0.2 degrees.
    const float course = boat.heading();
    EXPECT_GT(course, 1);
    EXPECT_LT(course, 12);
    run_for(2);
    EXPECT_NEAR(boat.heading(), course, 0.2f);
    // A cosine of 0.995 is under 6 degrees, so the boat has to travel where it points and not
    // slide sideways.
    EXPECT_GT(glm::dot(glm::normalize(boat.body.velocity), boat.object.forward()), 0.995f);
    EXPECT_EQ(boat.floods, 0);
  }
}

TEST(hull, thrust_alone_swings_a_boat_that_is_not_moving) {
  test_boat boat;
  // Held in x and z, the boat gains no speed through the water, so the turn has to come from the
  // angled thrust. Height stays free so that it still floats.
  boat.body.frozen_position = {true, false, true};
  boat.engine.thrust = 1000;
  boat.ship.input.rudder = -1;
  run_for(2);
  EXPECT_LT(boat.heading(), -10);
}

TEST(hull, is_thrown_by_a_blast_and_comes_down_afloat) {
  for (const float upward : {2500.0f, -2500.0f}) {
    SCOPED_TRACE(upward);
    test_boat boat;
    boat.engine.thrust = 8000;
    boat.engine.top_speed = 60;
    run_for(3);
    boat.engine.thrust = 0;
    // On 100 kg the vertical part means 25 m/s up or down, and the push is off centre, so the boat
    // tumbles as well. The height of 5 m is demanded of the upward blast alone.
    boat.body.add_force_at({800, upward, 0}, boat.object.transform_point({0.3f, 0.4f, -1}),
                           force_mode::impulse);
    run_for(20);
    EXPECT_TRUE(upward < 0 || boat.engine.highest > 5);
    EXPECT_GT(boat.engine.steepest, 60);
    EXPECT_GT(boat.engine.lowest, -4);
    EXPECT_NEAR(boat.object.position().y, 0, 0.1f);
  }
}

TEST(hull, floods_once_when_capsized_or_hooked_at_speed) {
  {
    test_boat capsized;
    // Rolled past upright by 150 degrees, the boat is expected to stay upside down, and ten
    // seconds in that state must still count as one flooding.
    capsized.object.set_euler({0, 0, 150});
    run_for(10);
    EXPECT_EQ(capsized.floods, 1);
    EXPECT_LT(capsized.object.up().y, -0.9f);
  }
  test_boat boat;
  boat.engine.thrust = 12000;
  // Cuts the engine once the boat floods, without which it could not be expected to come to rest.
  // It is added beside the counter that the constructor installed.
  boat.ship.on_flooded.listen([&] { boat.engine.thrust = 0; });
  run_for(2);
  // Full rudder at speed is what throws the boat over here; no outside push is involved.
  boat.ship.input.rudder = 1;
  run_for(12);
  EXPECT_EQ(boat.floods, 1);
  EXPECT_GT(boat.engine.steepest, 90);
  EXPECT_LT(boat.body.speed(), 2);
}

TEST(hull, runs_exactly_alike_at_any_frame_rate) {
  const auto finish_at = [](float frames_per_second) {
    test_boat boat;
    boat.engine.thrust = 9000;
    boat.engine.storm = 1;
    vec3 finish;
    boat.scene.root()
        .add_child("finish", {0, 0, 400})
        .add<trigger_volume>(vec3{10, 4, 0.01f})
        .on_enter.listen([&](rigid_body& body) { finish = body.object().position(); });
    // The second argument is the frame length, so the same five seconds are cut into 100, 300 or
    // 720 frames.
    run_for(5, 1 / frames_per_second);
    return finish;
  };
  const vec3 reference = finish_at(60);
  EXPECT_GT(reference.z, 390);
  // The comparison is exact, with no tolerance: the steps up to the gate have to be the same ones,
  // in the same order, at all three rates.
  EXPECT_EQ(finish_at(20), reference);
  EXPECT_EQ(finish_at(144), reference);
}

}  // namespace
}  // namespace kelvara::engine
