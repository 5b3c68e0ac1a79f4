/*
 * Loads real model files through the model library and checks the resulting objects, meshes and
 * materials. The fixture places instances under the root of its own world and captures the log, so
 * a test can inspect both what was built and what was reported. The last test bypasses the library
 * and hands damaged bytes straight to the parser.
 */
#include <gtest/gtest.h>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_library.h"

namespace kelvara::engine {
namespace {

struct model_test : ::testing::Test {
  scene_object& make(const std::string& name) {
    return the<model_library>().instantiate(name, scene.root());
  }

  world scene;
  const log::capture logged;
};

// Positive when the triangles face the way their normals do.
float facing(const mesh& shape) {
  float total = 0;
  for (std::size_t first = 0; first < shape.indices.size(); first += 3) {
    const auto corner = [&](std::size_t at) { return shape.positions[shape.indices[first + at]]; };
    // The cross product follows the winding. Corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1), which
    // adds 1 with a normal along +z; swapping two corners adds -1. Larger triangles weigh more, so
    // a few odd ones do not flip the sign.
    const vec3 face = glm::cross(corner(1) - corner(0), corner(2) - corner(0));
    total += glm::dot(face, shape.normals[shape.indices[first]]);
  }
  return total;
}

TEST_F(model_test, a_hull_arrives_in_game_space_the_right_way_out) {
  const scene_object& hull = make("boats/hull_pro_hydro");

  // Game space has forward along +z and right along +x. Mirroring an axis on import reverses the
  // winding, which the facing check below would show as a negative sum.
  EXPECT_LT(hull.at("rear_pivot").position().z, -2);
  EXPECT_GT(hull.at("propulsion_right").position().x, hull.at("propulsion_left").position().x);
  const mesh_renderer& body = *hull.all_in_children<mesh_renderer>().at(0);
  EXPECT_GT(facing(*body.mesh), 0);
  EXPECT_EQ(body.materials.size(), body.mesh->slot_count());
  EXPECT_EQ(body.mesh->colors.size(), body.mesh->positions.size());
}

TEST_F(model_test, instances_share_a_mesh_but_can_be_painted_apart) {
  mesh_renderer& first = *make("boats/hull_pro_hydro").all_in_children<mesh_renderer>().at(0);
  mesh_renderer& second = *make("boats/hull_pro_hydro").all_in_children<mesh_renderer>().at(0);
  const color factory_paint = second.materials[0]->main_color();

  // own_material() separates this instance's material from the shared one; painting the shared one
  // would recolour the second hull too.
  first.own_material().set_vector("_AlbedoColor", {0.5f, 0, 1, 1});

  EXPECT_EQ(first.mesh, second.mesh);
  EXPECT_EQ(first.materials[0]->main_color(), (color{0.5f, 0, 1, 1}));
  // Shader values are linear: ((0.5 + 0.055) / 1.055) ^ 2.4 is about 0.214, while main_color()
  // keeps the 0.5 as written.
  EXPECT_NEAR(first.materials[0]->shader_value("_Color").r, 0.214f, 0.001f);
  EXPECT_EQ(second.materials[0]->main_color(), factory_paint);
}

TEST_F(model_test, a_propeller_keeps_its_four_morphs_across_its_slots) {
  const mesh& shape = *make("boats/propeller_3_blade").all_in_children<mesh_renderer>().at(0)->mesh;

  ASSERT_EQ(shape.morph_targets.size(), 4U);
  for (const morph_target& target : shape.morph_targets) {
    // A target needs an offset for every vertex of the whole mesh, not just for those of one slot.
    EXPECT_EQ(target.position_offsets.size(), shape.positions.size()) << target.name;
  }
}

TEST_F(model_test, a_missing_model_is_an_empty_object_and_one_error) {
  EXPECT_TRUE(make("boats/ghost").children().empty());
  // The second request for the same missing name must not log again.
  make("boats/ghost");

  EXPECT_EQ(logged.errors.size(), 1U);
  EXPECT_TRUE(logged.contains("boats/ghost"));
}

TEST_F(model_test, a_truncated_file_is_refused) {
  bytes file = assets::read("models/boats/hull_pro_hydro.glb").value();
  // Half a file still begins with a valid header, but the length and data it announces are no
  // longer there.
  file.resize(file.size() / 2);

  EXPECT_THROW(model::parse(file), std::runtime_error);
}

}  // namespace
}  // namespace kelvara::engine
