/*
 * Turns each entry of `levels` into a built level under a root object. `on_start` starts a routine
 * per entry, which waits its turn, reads the file and hands the bytes to
 * `level_data_loaded_CALLBACK`; that builds the level, moves the root and raises
 * `EVENT_level_loaded`. An entry whose file can't be read or built ends there, with no event.
 */
#include "racing/strip/static_level_loader.h"

#include <algorithm>
#include <cctype>

#include "engine/core/assets.h"

namespace kelvara {

std::string zu_static_level_loader::root_name_for(std::string_view file_name) {
  // A name without an extension is used whole.
  std::string name{file_name.substr(0, std::min(file_name.rfind('.'), file_name.size()))};
  // The letter is taken as unsigned char because `tolower` is undefined for a negative value.
  std::ranges::transform(name, name.begin(),
                         [](unsigned char letter) { return std::tolower(letter); });
  return name + "_level";
}

void zu_static_level_loader::on_start() {
  // One level a frame, so that the first frames of the game do not stall on all of them.
  int order = 0;
  for (const zu_level_file& file : levels) {
    start(read_routine(file, ++order));
  }
}

// The entry is a copy, since the routine sleeps across frames and must not depend on `levels`
// staying unchanged.
routine zu_static_level_loader::read_routine(zu_level_file file, int frames_to_wait) {
  for (int frame = 0; frame < frames_to_wait; ++frame) {
    co_await next_frame();
  }
  std::vector<engine::bytes> data;
  if (auto contents = engine::assets::read(STATIC_LEVEL_FOLDER_NAME + "/" + file.file_name)) {
    data.push_back(std::move(*contents));
  }
  level_data_loaded_CALLBACK(data, file.root, file.file_name, file.world_offset);
}

void zu_static_level_loader::level_data_loaded_CALLBACK(std::span<const engine::bytes> data,
                                                        scene_object* root,
                                                        const std::string& file_name,
                                                        vec3 world_offset) {
  // A file that exists but holds no bytes ends here too.
  if (data.empty() || data.front().empty()) {
    log::error("The level file '{}' was not found.", file_name);
    return;
  }
  const bool made_here = root == nullptr;
  if (made_here) {
    root = &object().add_child(root_name_for(file_name));
  }
  const auto built = engine::build_level(data.front(), file_name, *root, TERRAIN_LAYER);
  if (!built) {
    // A damaged file leaves nothing behind.
    if (made_here) {
      root->destroy();
    }
    return;
  }
  // Adding keeps a given root where it was placed. It comes before the event, so that listeners
  // see the level in its final position.
  root->set_position(root->position() + world_offset);
  EVENT_level_loaded.raise(*root, *built, file_name);
}

}  // namespace kelvara
