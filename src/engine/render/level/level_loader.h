#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kelvara::engine {

class scene_object;

/// A place to race. `track` and `timer` are children of `root`.
struct level_spawn_point {
  scene_object* root = nullptr;
  scene_object* track = nullptr;
  scene_object* timer = nullptr;
  /// The sky keeps the player's own time of day while racing here.
  bool use_realtime = false;
};

/// The scene objects of a level: plain content, all direct children of the parent given.
struct loaded_level {
  scene_object* terrain = nullptr;
  std::vector<scene_object*> objects;
  std::vector<level_spawn_point> spawn_points;
};

/// Builds a level from the bytes of its file (see `assets::read`), with the terrain on its own
/// layer. A damaged file logs an error that names it, and builds nothing.
std::optional<loaded_level> build_level(std::span<const std::uint8_t> file,
                                        const std::string& file_name, scene_object& parent,
                                        int terrain_layer);

}  // namespace kelvara::engine
