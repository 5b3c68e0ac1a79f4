/*
 * Loads a stock boat's engine profile into a V8 model and checks its views, its motion and its
 * metadata. The fixture loads the model before each test body, and the tests read results back
 * through the slot dictionary: material colours for the views, pivot transforms for the motion.
 * The motion tests set a speed, step the world, and only then compare positions or angles.
 */
#include "simulation/engine/engine_model.h"

#include <algorithm>

#include "engine/render/material.h"
#include "simulation/boatyard.h"
#include "simulation/engine/engine_motion.h"
#include "simulation/materials/shader_group.h"

namespace kelvara {
namespace {

using enum machine_part_type;

class engine_on_stand : public testing::boatyard {
 protected:
  // Runs after the member initialisers, so `profile` and `model`, declared below, are ready.
  // Passing false instead leaves the piston slot empty.
  engine_on_stand() { model.load(profile->engine_profile(), true); }

  const machine_part_group& slot(machine_part_type type) const {
    return *model.part_group_dictionary.at(type);
  }

  /// What the slot's last instance shows, which shares the copies of the first.
  std::shared_ptr<engine::material> look(machine_part_type type) const {
    return slot(type).go_list.back()->get<shader_group>()->materials.at(0).local_material;
  }

  float alpha(machine_part_type type) const { return look(type)->main_color().a; }

  std::shared_ptr<boat_profile> profile = stock_boat();
  engine_model& model = *machine().get_engine(engine_type::v8);
};

TEST_F(engine_on_stand, the_views_fade_all_but_their_own_parts_and_the_paint_comes_back) {
  paint_profile paint;
  model.load_materials(paint);
  const color orange{1, 0.5f, 0, 1};
  paint.set_color(0, orange);

  model.rendering_isolate("head");
  EXPECT_EQ(look(valve)->blend, engine::blend_mode::opaque);
  EXPECT_EQ(look(block)->blend, engine::blend_mode::transparent);
  EXPECT_FLOAT_EQ(alpha(rod), 0.015f);
  EXPECT_FLOAT_EQ(alpha(block), 0.005f);

  // No part belongs to an unknown view, so even the valve, opaque a moment ago, fades.
  model.rendering_isolate("nothing of the kind");
  EXPECT_FLOAT_EQ(alpha(valve), 0.005f);

  model.rendering_restore();
  EXPECT_EQ(look(block)->main_color(), orange);
  EXPECT_NE(look(piston)->main_color(), orange);
  // `look` reads the last instance and needs a slot that has one, so an empty single exhaust gives
  // way to the combined one.
  const machine_part_type pipes =
      slot(exhaust_single_left).go_list.empty() ? exhaust_combined_left : exhaust_single_left;
  EXPECT_NE(look(pipes)->main_color(), orange);
}

TEST_F(engine_on_stand, every_piston_makes_its_stroke_on_a_rod_of_constant_length) {
  const machine_part_group& pistons = slot(piston);
  ASSERT_EQ(pistons.go_list.size(), 8U);
  std::vector<std::vector<float>> heights(pistons.go_list.size());
  // 60 rpm is one turn a second, so 20 frames of 0.05 s make one whole turn, 18 degrees a frame,
  // and each piston passes near both ends of its stroke.
  model.set_rpm(60);
  for (int frame = 0; frame < 20; ++frame) {
    world->step(0.05f);
    for (std::size_t i = 0; i < heights.size(); ++i) {
      const vec3 wrist_pin = pistons.go_list[i]->local_position();
      // The rod's world position is brought into the piston pivot's space, where `wrist_pin`
      // already is; otherwise the distance would mix two frames of reference.
      const vec3 crank_pin = pistons.transform_list[i]->inverse_transform_point(
          slot(rod).transform_list[i]->position());
      ASSERT_NEAR(glm::distance(wrist_pin, crank_pin), engine_motion::rod_length, 1e-3f);
      heights[i].push_back(wrist_pin.y);
    }
  }
  for (const auto& stroke : heights) {
    EXPECT_GT(std::ranges::max(stroke) - std::ranges::min(stroke), 0.02f);
  }
}

TEST_F(engine_on_stand, camshafts_turn_at_half_speed_even_with_no_pistons_loaded) {
  model.load(profile->engine_profile(), false);
  ASSERT_TRUE(slot(piston).go_list.empty());
  // Pivots beyond the turning ones are mounts: one flywheel, four camshafts.
  const auto spare = [&](machine_part_type type, std::size_t turning) {
    auto& pivots = model.part_group_dictionary.at(type)->transform_list;
    // A slot with two pivots and `turning` 4 gets two more, then the mount at index 4.
    while (pivots.size() < turning) {
      pivots.push_back(&model.object().add_child("turning"));
    }
    scene_object& mount = model.object().add_child("mount");
    pivots.push_back(&mount);
    return &mount;
  };
  const scene_object* flywheel_mount = spare(flywheel, 1);
  const scene_object* camshaft_mount = spare(camshaft, 4);
  const auto roll = [&](machine_part_type type, std::size_t i) {
    return slot(type).transform_list.at(i)->local_euler().z;
  };
  const float crank_before = roll(flywheel, 0);
  const float cam_before = roll(camshaft, 3);
  model.set_rpm(600);
  world->step(1.0f / 60);
  // 600 rpm is 3600 degrees a second, so 1/60 s turns the crank 60 degrees and a camshaft 30.
  EXPECT_NEAR(engine::delta_degrees(crank_before, roll(flywheel, 0)), 60, 0.1f);
  EXPECT_NEAR(engine::delta_degrees(cam_before, roll(camshaft, 3)), 30, 0.1f);
  EXPECT_EQ(flywheel_mount->local_euler().z, 0);
  EXPECT_EQ(camshaft_mount->local_euler().z, 0);
}

TEST_F(engine_on_stand, pistons_pair_with_their_rods_by_the_digit_that_ends_their_names) {
  auto& pivots = model.part_group_dictionary.at(piston)->transform_list;
  ASSERT_EQ(pivots.size(), 8U);
  // A copy, since `pivots` is the live list that is shuffled next.
  const std::vector<scene_object*> in_order = pivots;
  std::ranges::reverse(pivots);
  // Counting the pivots 0 to 7, the order is now 7 6 2 4 3 5 1 0, which a plain reversal could not
  // put right.
  std::swap(pivots[2], pivots[5]);
  model.load_metadata();
  EXPECT_EQ(model.part_group_dictionary.at(piston)->transform_list, in_order);
  EXPECT_EQ(model.buffer_part_group_dictionary.at(piston)->transform_list, in_order);
}

}  // namespace
}  // namespace kelvara
