// What boat and engine assembly relies on in the baked models.

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "boat_model/machine_part_type.h"
#include "engine/core/assets.h"
#include "engine/core/world.h"
#include "engine/render/model_library.h"

namespace kelvara {
namespace {

using engine::vec3;
using names = std::vector<std::string>;

// One row of the table below: the models in folder whose names begin with prefix must number
// exactly count, and each must have these slots and nodes. Adding or removing a model file means
// updating its row.
struct model_family {
  std::string folder;
  std::string prefix;
  std::size_t count;
  // Compared with slot_count(), so 0 means that the first material must not be called slot0.
  int slots;
  names nodes;
};

const names hull_nodes{"buoyancy",
                       "cabin_root",
                       "rear_pivot",
                       "propulsion",
                       "propulsion_left",
                       "propulsion_right",
                       "propulsion_rear",
                       "propulsion_rear_left",
                       "propulsion_rear_right",
                       "propulsion_rear_strut",
                       "propulsion_rear_strut_left",
                       "propulsion_rear_strut_right"};

const names cabin_nodes{
    "engine_root",      "engine_root_big", "engine_holder",       "engine_holder_big",
    "seat_A_pivot",     "vcam_first",      "steering_wheel_anim", "target_left",
    "target_right",     "target_look_at",  "flag_pole",           "flag_pivot",
    "fuel_holder",      "fuel_small",      "fuel_large",          "fuel_premium",
    "nos_holder",       "nos_small",       "nos_large",           "nos_premium",
    "v_drive_direct",   "v_drive_2",       "v_drive_3",           "name_label_left",
    "name_label_right", "pivot_wing"};

const names inboard_nodes{"secondary_pivot", "propeller_pivot", "rear_strut_pivot_top",
                          "rear_strut_pivot_bottom"};

const names rider_nodes{
    "torso",           "head",          "upper_arm_left", "forearm_left",      "hand_left",
    "upper_arm_right", "forearm_right", "hand_right",     "pose_runnerbottom", "pose_tri_open",
    "pose_tri_capsule"};

// The rows copy the node lists, so those have to be defined above: globals in one source file are
// initialised from top to bottom. The propulsion kinds have separate rows because they agree on
// slots but differ in nodes.
const std::vector<model_family> families{
    {"boats", "hull_", 15, 4, hull_nodes},
    {"boats", "cabin_", 3, 5, cabin_nodes},
    {"boats", "seat_", 2, 3, {"rider_position"}},
    {"boats", "propulsion_stern", 2, 3, {"secondary_pivot", "propeller_pivot"}},
    {"boats", "propulsion_jet", 2, 3, {"secondary_pivot"}},
    {"boats", "propulsion_inboard", 2, 3, inboard_nodes},
    {"boats", "propulsion_outboard", 1, 3, {"propeller_pivot", "engine_pivot"}},
    {"boats", "propeller_", 4, 1, {}},
    {"boats", "wing_", 7, 3, {}},
    {"boats", "rider", 1, 0, rider_nodes},
    {"boats", "trailer", 1, 0, {"boat_point", "boat_rear_pivot", "trailer_rod_x", "trailer_rod_y"}},
    {"engines", "turbocharger_", 21, 4, {"fan_hot", "fan_cold"}},
    {"engines", "ram_", 7, 2, {"secondary_pivot"}},
};

class part_models : public ::testing::Test {
 protected:
  // Returns names as folder/file, the form that file() and place() pass to the library. An empty
  // prefix takes the whole folder, and no match gives an empty list, not an error.
  static names models_in(const std::string& folder, const std::string& prefix) {
    names found;
    for (const std::string& name : engine::assets::list("models/" + folder, ".glb")) {
      if (name.starts_with(prefix)) {
        found.push_back(folder + "/" + name);
      }
    }
    return found;
  }

  const engine::model& file(const std::string& name) {
    // Throwing on null ends the test with the model's name instead of reading through the pointer.
    const engine::model* found = library.find(name);
    return found ? *found : throw std::runtime_error("cannot load " + name);
  }

  /// How many of the file's first materials are the slots 0, 1, 2 and so on.
  int slot_count(const std::string& name) {
    // The count doubles as the next expected number. Materials slot0, slot1, glass, slot2 give 2,
    // since the run ends at the first other name.
    int count = 0;
    for (const auto& material : file(name).materials) {
      if (material->name != fmt::format("slot{}", count)) {
        break;
      }
      ++count;
    }
    return count;
  }

  engine::scene_object& place(const std::string& name) {
    return library.instantiate(name, world.root());
  }

  // Must stay above library, which is a reference obtained from it during construction.
  engine::world world;
  engine::model_library& library = world.get<engine::model_library>();
};

TEST_F(part_models, every_family_has_its_attachment_points_and_slots) {
  for (const model_family& family : families) {
    const names members = models_in(family.folder, family.prefix);
    // Without this check a prefix that matches nothing would pass, because the loop below would
    // have no work.
    EXPECT_EQ(members.size(), family.count) << family.prefix;
    for (const std::string& name : members) {
      EXPECT_EQ(slot_count(name), family.slots) << name;
      const engine::scene_object& object = place(name);
      for (const std::string& node : family.nodes) {
        EXPECT_NE(object.find(node), nullptr) << name << " lacks " << node;
      }
    }
  }
}

TEST_F(part_models, every_material_of_an_engine_part_is_one_of_at_most_four_slots) {
  for (const std::string& name : models_in("engines", "")) {
    // Equality means that no material is left over after the run of slots. The size is taken as
    // signed to match slot_count().
    EXPECT_EQ(slot_count(name), std::ssize(file(name).materials)) << name;
    EXPECT_LE(slot_count(name), 4) << name;
  }
}

// Collects the morphs that shift at least one vertex by more than 0.005 and compares their names
// in order, so an idle, renamed or reordered morph fails.
TEST_F(part_models, each_propeller_morph_moves_the_blades) {
  for (const std::string& name : models_in("boats", "propeller_")) {
    const engine::model& model = file(name);
    names moving;
    for (const auto& morph : model.nodes.at(model.roots.at(0)).mesh->morph_targets) {
      const auto is_visible = [](vec3 offset) { return glm::length(offset) > 0.005f; };
      if (std::ranges::any_of(morph.position_offsets, is_visible)) {
        moving.push_back(morph.name);
      }
    }
    EXPECT_EQ(moving, (names{"diameter", "rake", "skew", "pitch"})) << name;
  }
}

TEST_F(part_models, both_layouts_have_a_pivot_for_every_engine_slot) {
  for (const char* layout : {"engines/v6", "engines/v8"}) {
    const engine::scene_object& object = place(layout);
    EXPECT_NE(object.find("transmission_pivot"), nullptr);
    EXPECT_NE(object.find("pivot_camshaft_3"), nullptr);
    // Walks the enum from block to its end, so a machine part type added in that range needs a
    // pivot named after it in both layouts.
    for (int type = static_cast<int>(machine_part_type::block); type < machine_part_type_count;
         ++type) {
      const auto pivot = fmt::format("pivot_{}_0", to_string(static_cast<machine_part_type>(type)));
      EXPECT_NE(object.find(pivot), nullptr) << layout << " lacks " << pivot;
    }
  }
}

// Turns the crank through one revolution and watches each rod pivot from its own piston's space.
// The pin must stay in the plane where z is 0, swing equally far to both sides and stay within the
// rod's length.
TEST_F(part_models, each_crank_pin_circles_within_reach_of_its_own_piston) {
  constexpr float rod_length = 0.07880055f;
  for (const auto& [layout, cylinders] : {std::pair{"engines/v6", 6}, {"engines/v8", 8}}) {
    const engine::scene_object& object = place(layout);
    for (int i = 0; i < cylinders; ++i) {
      const auto& piston = object.at(fmt::format("pivot_piston_{}", i));
      const auto& rod = object.at(fmt::format("pivot_rod_{}", i));
      // Both extremes start at 0, so a pin that swings to one side only leaves the other at 0 and
      // fails the symmetry check.
      float leftmost = 0, rightmost = 0;
      for (int step = 0; step < 24; ++step) {
        // 24 steps of 15 degrees make 360, so the flywheel is back at its start for the next
        // cylinder.
        object.at("pivot_flywheel_0").rotate({0, 0, 15});
        const vec3 pin = piston.inverse_transform_point(rod.position());
        EXPECT_NEAR(pin.z, 0, 1e-4f) << layout << " cylinder " << i;
        leftmost = std::min(leftmost, pin.x);
        rightmost = std::max(rightmost, pin.x);
      }
      EXPECT_GT(rightmost, 0.01f);
      // A sideways offset as long as the rod would leave it no length to reach along the cylinder.
      EXPECT_LT(rightmost, rod_length);
      EXPECT_NEAR(leftmost, -rightmost, 1e-4f);
    }
  }
}

}  // namespace
}  // namespace kelvara
