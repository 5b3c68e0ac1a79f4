/*
 * Checks that level JSON becomes scene objects under the current world's root, and that a bad file
 * yields no level, an error naming the file and an untouched scene. Both tests go through one
 * helper, which needs a world to be alive because it builds into world::current().
 */
#include "engine/render/level/level_loader.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

namespace kelvara::engine {
namespace {

constexpr int terrain_layer = 9;

std::optional<loaded_level> build(std::string_view text) {
  const std::vector<std::uint8_t> file{text.begin(), text.end()};
  return build_level(file, "lake.json", world::current().root(), terrain_layer);
}

TEST(level_loader, places_terrain_objects_and_spawn_points) {
  const world scene;
  const auto level = build(R"({
    "terrain": [{"model": "boats/trailer"}],
    "objects": [{"model": "boats/trailer", "position": [1, 2, 3], "scale": 2}],
    "spawn_points": [{"track": {"rotation": [0, 90, 0]}, "timer": {"position": [0, 0, 40]}}]})");
  ASSERT_TRUE(level);
  // The terrain layer has to reach the objects that carry the meshes, while ordinary objects stay
  // on layer 0.
  EXPECT_EQ(level->terrain->all_in_children<mesh_renderer>().at(0)->object().layer(),
            terrain_layer);
  EXPECT_EQ(level->objects.at(0)->layer(), 0);
  // The scale applies before the position: 1 * 2 + 1 = 3 along x.
  EXPECT_EQ(level->objects.at(0)->transform_point({1, 0, 0}), vec3(3, 2, 3));
  EXPECT_NEAR(level->spawn_points.at(0).track->forward().x, 1, 1e-5f);
  EXPECT_EQ(level->spawn_points.at(0).timer->position().z, 40);
}

TEST(level_loader, a_damaged_file_is_named_and_builds_nothing) {
  world scene;
  for (const char* text :
       {"", "[1, 2", "{}",
        R"({"terrain": [{"model": "boats/trailer"}], "objects": [], "spawn_points": [{}]})"}) {
    // A fresh capture for each text means that every bad file has to produce its own message.
    const log::capture log;
    EXPECT_FALSE(build(text)) << text;
    EXPECT_TRUE(log.contains("lake.json")) << text;
    // The last text has a valid terrain and fails at its spawn point, so terrain placed before the
    // failure would show up here.
    EXPECT_TRUE(scene.root().children().empty()) << text;
  }
}

}  // namespace
}  // namespace kelvara::engine
