/*
 * Builds a level's scene objects in two stages. Parsing fills a level_plan with plain values and
 * does not touch the scene; build_under then instantiates the models, places them and collects
 * pointers to the new objects. build_level joins the two and turns a data_error into an empty
 * result.
 */
#include "engine/render/level/level_loader.h"

#include "engine/core/data_node.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_library.h"

namespace kelvara::engine {
namespace {

// A pose from the file: position, Euler angles and one scale for all axes. The defaults are no
// offset, no rotation and a scale of 1.
struct placement {
  explicit placement(const data_node& node)
      : position(node.get("position", vec3{})),
        rotation(node.get("rotation", vec3{})),
        scale(node.get("scale", 1.0f)) {}

  scene_object& apply_to(scene_object& placed) const {
    placed.set_local_position(position);
    placed.set_local_euler(rotation);
    placed.set_local_scale(scale);
    return placed;
  }

  vec3 position;
  vec3 rotation;
  float scale;
};

struct placed_model {
  // The pose is read from the same node as the model's name, not from one nested in it.
  explicit placed_model(const data_node& node) : name(node["model"].as<std::string>()), at(node) {}

  scene_object& build_under(scene_object& parent) const {
    // Replaces the local pose of the instance's top object; nothing below it is moved within the
    // instance.
    scene_object& built = at.apply_to(the<model_library>().instantiate(name, parent));
    // Scenery has its shading baked in.
    for (mesh_renderer* renderer : built.all_in_children<mesh_renderer>()) {
      renderer->cast_shadows = false;
      renderer->receive_shadows = false;
    }
    return built;
  }

  std::string name;
  placement at;
};

struct course {
  explicit course(const data_node& node)
      : track(node["track"]), timer(node["timer"]), use_realtime(node.get("use_realtime", false)) {}

  placement track;
  placement timer;
  bool use_realtime;
};

template <typename Item>
std::vector<Item> read_list(const data_node& level, std::string_view key) {
  const std::vector<data_node> items = level[key].items();
  // Runs each node through Item's explicit constructor, so this is where the fields of an item are
  // read.
  return {items.begin(), items.end()};
}

/// The whole file is read before anything is built, so that a fault leaves nothing behind.
struct level_plan {
  explicit level_plan(const data_node& level)
      : terrain(read_list<placed_model>(level, "terrain")),
        objects(read_list<placed_model>(level, "objects")),
        courses(read_list<course>(level, "spawn_points")) {}

  loaded_level build_under(scene_object& parent, int terrain_layer) const {
    loaded_level level{.terrain = &parent.add_child("terrain")};
    for (const placed_model& piece : terrain) {
      piece.build_under(*level.terrain);
    }
    level.terrain->set_layer(terrain_layer);
    for (const placed_model& piece : objects) {
      level.objects.push_back(&piece.build_under(parent));
    }
    for (const auto& [track, timer, use_realtime] : courses) {
      // The size is taken before the push below, so the names run spawn_0, spawn_1 and so on.
      scene_object& root = parent.add_child(fmt::format("spawn_{}", level.spawn_points.size()));
      // The root gets no pose of its own; track and timer each take theirs relative to it.
      level.spawn_points.push_back({&root, &track.apply_to(root.add_child("track")),
                                    &timer.apply_to(root.add_child("timer")), use_realtime});
    }
    return level;
  }

  std::vector<placed_model> terrain;
  std::vector<placed_model> objects;
  std::vector<course> courses;
};

}  // namespace

std::optional<loaded_level> build_level(std::span<const std::uint8_t> file,
                                        const std::string& file_name, scene_object& parent,
                                        int terrain_layer) {
  // Exceptions other than data_error are not caught here and reach the caller.
  try {
    const level_plan plan{data_node::parse(std::string{file.begin(), file.end()}, file_name)};
    return plan.build_under(parent, terrain_layer);
  } catch (const data_error& fault) {
    log::error("The level could not be built: {}", fault.what());
    return std::nullopt;
  }
}

}  // namespace kelvara::engine
