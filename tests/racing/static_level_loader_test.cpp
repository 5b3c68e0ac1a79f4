/*
 * Feeds level files to the loader in a bare world and records what it announces. The fixture
 * listens for the loaded event and keeps each root, its scenery and its file name in order of
 * arrival. Some tests hand bytes straight to the callback, while another lists file names and
 * steps the world until they are loaded. A bad file must be logged by name, raise no event and
 * leave nothing behind in the scene.
 */
#include "racing/strip/static_level_loader.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace kelvara {
namespace {

engine::bytes file_of(std::string_view text) {
  return {text.begin(), text.end()};
}

// Only the second spawn point sets use_realtime; the first leaves it out to show that it defaults
// to false.
constexpr std::string_view lake = R"({
  "terrain": [{"model": "boats/trailer"}],
  "objects": [{"model": "boats/trailer", "position": [1, 0, 0]}],
  "spawn_points": [{"track": {}, "timer": {}}, {"track": {}, "timer": {}, "use_realtime": true}]})";

// One announced level. The root is only pointed to and belongs to the scene, so it must not be
// used after the scene is gone.
struct built {
  scene_object* root = nullptr;
  engine::loaded_level scenery;
  std::string file_name;
};

class static_level_loader : public testing::Test {
 protected:
  static_level_loader() {
    // The listener captures this fixture and appends to levels, so its entries follow the order in
    // which levels finish loading.
    loader.EVENT_level_loaded.listen(
        [this](scene_object& root, const engine::loaded_level& scenery, const std::string& file) {
          levels.push_back({&root, scenery, file});
        });
  }

  // Declared first because the loader is created inside it; members are built in this order and
  // destroyed in reverse.
  engine::world scene;
  zu_static_level_loader& loader = scene.root().add_child("levels").add<zu_static_level_loader>();
  std::vector<built> levels;
};

// Only the last extension is cut, so "old.lake.json" keeps its inner dot, and a name without an
// extension is used whole.
TEST_F(static_level_loader, names_a_new_root_after_the_file_in_lower_case) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"Lake_01.bytes", "lake_01_level"},
      {"home.json", "home_level"},
      {"old.lake.json", "old.lake_level"},
      {"Speedway", "speedway_level"}};
  for (const auto& [file, root] : cases) {
    EXPECT_EQ(zu_static_level_loader::root_name_for(file), root) << file;
  }
}

TEST_F(static_level_loader, builds_under_the_root_it_is_given_or_one_of_its_own_and_moves_it) {
  const engine::bytes file = file_of(lake);
  scene_object& given = scene.root().add_child("given", {1, 0, 0});
  loader.level_data_loaded_CALLBACK({&file, 1}, &given, "given.json", {0, 0, 5});
  loader.level_data_loaded_CALLBACK({&file, 1}, nullptr, "Lake_01.json", {10, 0, 0});

  ASSERT_EQ(levels.size(), 2U);
  EXPECT_EQ(levels[0].root, &given);
  // The offset is added to where the root already stood: (1, 0, 0) and (0, 0, 5) make (1, 0, 5).
  EXPECT_EQ(given.position(), vec3(1, 0, 5));
  EXPECT_EQ(levels[1].root->name(), "lake_01_level");
  // A root the loader makes itself hangs under the loader's own object, while a given one keeps
  // its place.
  EXPECT_EQ(levels[1].root->parent(), &loader.object());
  EXPECT_EQ(levels[1].root->position(), vec3(10, 0, 0));
  EXPECT_EQ(levels[1].file_name, "Lake_01.json");
  for (const built& level : levels) {
    EXPECT_EQ(level.scenery.terrain->parent(), level.root);
    EXPECT_EQ(level.scenery.objects.at(0)->parent(), level.root);
  }
  EXPECT_FALSE(levels[0].scenery.spawn_points.at(0).use_realtime);
  EXPECT_TRUE(levels[0].scenery.spawn_points.at(1).use_realtime);
}

TEST_F(static_level_loader, a_missing_or_damaged_file_is_named_and_the_others_still_load) {
  loader.levels = {{.file_name = "no_such_lake.json"},
                   {.file_name = "home.json"},
                   {.file_name = "terrain_speedway.json"}};
  const engine::log::capture log;
  // Loading is driven by the world's frames, so a few are stepped before looking at the results.
  for (int frame = 0; frame < 5; ++frame) {
    scene.step(1.0f / 60);
  }
  EXPECT_TRUE(log.contains("no_such_lake.json"));
  ASSERT_EQ(levels.size(), 2U);
  EXPECT_EQ(levels[0].root->name(), "home_level");
  EXPECT_EQ(levels[1].root->name(), "terrain_speedway_level");

  // Cut off in the middle of an array, so it cannot be parsed. The next call passes no file at
  // all, which has to be reported in the same way.
  const engine::bytes damaged = file_of("{\"terrain\": [");
  loader.level_data_loaded_CALLBACK({&damaged, 1}, nullptr, "broken.json", {});
  loader.level_data_loaded_CALLBACK({}, nullptr, "empty.json", {});
  EXPECT_TRUE(log.contains("broken.json"));
  EXPECT_TRUE(log.contains("empty.json"));
  EXPECT_EQ(levels.size(), 2U);
  // One more frame lets any discarded root go before the children are counted; the two that remain
  // are the levels loaded above.
  scene.step(1.0f / 60);
  EXPECT_EQ(loader.object().children().size(), 2U) << "no root is left by a damaged file";
}

}  // namespace
}  // namespace kelvara
