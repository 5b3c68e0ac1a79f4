#include "scenes/game.h"

#include "engine/core/save_folder.h"
#include "engine/core/world.h"

namespace kelvara {

void build_game(engine::world& world, const launch_options& options) {
  world.get<launch>().options = options;
  if (!options.save_dir.empty()) {
    world.install<engine::save_folder>(options.save_dir);
  }
}

}  // namespace kelvara
