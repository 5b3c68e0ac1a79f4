#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/files.h"
#include "engine/render/level/level_loader.h"
#include "framework/layers.h"
#include "framework/prelude.h"

namespace kelvara {

/// One level file that ships with the game, and where it goes.
struct zu_level_file {
  /// Receives the level. Left empty, a new object named after the file is made for it.
  scene_object* root = nullptr;
  /// With its extension, as in "home.json".
  std::string file_name;
  /// Added to the root's position once the level is built.
  vec3 world_offset;
};

/// Reads every level of `levels` as the game starts, so that no race waits for its lake.
class zu_static_level_loader : public component {
 public:
  std::string STATIC_LEVEL_FOLDER_NAME = "levels";
  std::vector<zu_level_file> levels;
  int TERRAIN_LAYER = layers::terrain;

  /// Raised for each level once it is built, with its root and the file it came from.
  event<scene_object&, const engine::loaded_level&, const std::string&> EVENT_level_loaded;

  /// Builds one level from its file's contents: `data` holds the whole file as its first
  /// element, and nothing when the file was not found.
  void level_data_loaded_CALLBACK(std::span<const engine::bytes> data, scene_object* root,
                                  const std::string& file_name, vec3 world_offset);

  /// "Lake_01.bytes" lands under "lake_01_level".
  static std::string root_name_for(std::string_view file_name);

  void on_start() override;

 private:
  routine read_routine(zu_level_file file, int frames_to_wait);
};

}  // namespace kelvara
