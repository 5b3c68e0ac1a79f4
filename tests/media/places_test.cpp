/*
 * Loads the game's models and levels through model_library and build_level, so content that has
 * drifted from what the code looks up fails here. One test instantiates models by name and
 * searches them for the nodes in a table. The other builds levels from their JSON, checks their
 * pieces and spawn points, and hands each spawn's track to obstacles(), which scans mesh vertices
 * for objects inside the racing volume.
 */
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/core/assets.h"
#include "engine/core/world.h"
#include "engine/render/level/level_loader.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_library.h"

namespace kelvara::engine {
namespace {

TEST(places, models_carry_the_nodes_that_scenes_bind) {
  const std::map<std::string, std::vector<std::string>> required{
      {"places/garage",
       {"bay_7", "boat_point_7", "rear_pivot_7", "camera_point_7", "jukebox_point", "tv_point"}},
      {"places/showroom", {"bay_9", "boat_point_9", "rear_pivot_9", "camera_point_9"}},
      {"places/studio",
       {"boat_stand_point", "engine_stand_point", "dyno_stand_point", "camera_point"}},
      {"places/globe", {"earth", "america", "halo", "stars"}},
      {"places/chest_stage", {"chest_point", "camera_point"}},
      {"props/boat_stand", {"boat_pivot"}},
      {"props/engine_stand", {"engine_pivot"}},
      {"props/dyno_stand", {"engine_pivot", "rotor"}},
      {"props/jukebox",
       {"album_cover", "disc", "disc_label", "record", "record_label", "tone_arm", "cover"}},
      {"props/tv", {"screen", "knob_channel", "knob_volume", "camera_point"}},
      {"props/chest", {"body", "lid", "treasure", "sparkle_point"}},
      {"props/strip",
       {"buoy_1000", "buoy_quarter", "tree_west", "tree_east", "board_west", "board_east",
        "rope_stand", "flag_pole"}},
      {"props/light_tree", {"prep", "four", "three", "two", "one", "go", "dq"}},
      {"props/countdown_board", {"prep", "go", "dq", "digit"}},
      {"props/timer_board", {"west_tens", "west_thousandths", "east_tens", "east_thousandths"}},
      {"props/rope_stand", {"rope_lift", "rope_start", "rope_end"}},
      {"props/flag_pole", {"flag_point"}},
      {"cockpit/pedal", {"pedal"}},
      {"cockpit/dyno_throttle", {"lever", "grip", "clutch"}},
      {"cockpit/shifter", {"lever", "knob", "shift_up", "shift_down"}},
      {"cockpit/nos_knob", {"knob"}},
      {"cockpit/nos_switch", {"guard", "button", "bulb"}},
      {"cockpit/horn", {"button"}},
      {"cockpit/wheel", {"wheel"}},
      {"cockpit/parachute", {"handle"}},
      {"cockpit/dial", {"face", "needle"}},
  };
  world scene;
  for (const auto& [name, nodes] : required) {
    const auto& model = the<model_library>().instantiate(name, scene.root());
    for (const auto& node : nodes) {
      // An expectation rather than an assertion, so one run lists every missing node of every
      // model.
      EXPECT_NE(model.find(node), nullptr) << name << " lacks " << node;
    }
  }
}

/// The names of the objects that stand in the water which a race at `track` needs.
std::set<std::string> obstacles(const scene_object& level, const scene_object& track) {
  // Takes a point in the track's own space. The side limits are exclusive, so x = 44.9 is in the
  // way and x = 45 is not; y = 0 counts as well, but y = 20 clears the headroom.
  const auto is_in_the_way = [](vec3 point) {
    constexpr float half_width = 45.0f, first_z = -120.0f, last_z = 1300.0f, headroom = 20.0f;
    return std::abs(point.x) < half_width && point.z > first_z && point.z < last_z &&
           point.y >= 0.0f && point.y < headroom;
  };
  std::set<std::string> found;
  for (const auto* renderer : level.all_in_children<mesh_renderer>()) {
    // Read from right to left, this takes a mesh vertex to world space and then into the track's
    // space, so the limits above hold however a level places or turns its tracks.
    const mat4 to_track = glm::inverse(track.world_matrix()) * renderer->object().world_matrix();
    for (const vec3& vertex : renderer->mesh->positions) {
      if (is_in_the_way(to_track * vec4{vertex, 1.0f})) {
        // One vertex inside is enough, and the set keeps a name once however many vertices land
        // there.
        found.insert(renderer->object().name());
      }
    }
  }
  return found;
}

TEST(places, every_spawn_point_has_open_water) {
  // The exact number of spawn points per level; adding or removing one in a level file means
  // changing its count here.
  const std::map<std::string, std::size_t> spawn_counts{
      {"home", 2},         {"terrain_speedway", 4},   {"terrain_south", 5},
      {"terrain_west", 5}, {"terrain_north_east", 5}, {"terrain_mid_west", 5}};
  world scene;
  for (const auto& [name, count] : spawn_counts) {
    const auto file = fmt::format("levels/{}.json", name);
    // Levels built earlier stay in the scene, so each gets its own root, and obstacles() searches
    // below that root alone.
    auto& root = scene.root().add_child(name);
    const auto level = build_level(assets::read(file).value(), file, root, 0);
    // The lines below dereference the level, so a failed build ends the whole test.
    ASSERT_TRUE(level) << name;
    ASSERT_EQ(level->spawn_points.size(), count) << name;
    for (const auto* piece : level->objects) {
      EXPECT_FALSE(piece->all_in_children<mesh_renderer>().empty()) << piece->name();
    }
    for (const auto& spawn : level->spawn_points) {
      EXPECT_THAT(obstacles(root, *spawn.track), testing::IsEmpty())
          << name << ", " << spawn.root->name();
    }
  }
}

}  // namespace
}  // namespace kelvara::engine
