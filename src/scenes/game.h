#pragma once

#include "framework/launch_options.h"

namespace kelvara {

namespace engine {
class world;
}

/// Opens the save folder and builds every scene and panel into an empty world. The game starts
/// with the world's first step. Throws when the save folder or the shipped data cannot be used.
void build_game(engine::world& world, const launch_options& options);

}  // namespace kelvara
