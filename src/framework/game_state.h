#pragma once

#include <string_view>

namespace kelvara {

/// Which part of the 3D scene is live. In `menu` none is: the 2D menu covers the screen.
enum class game_state {
  menu,
  garage,
  race,
  race_start,
  race_prep,
  world_map,
  world_map_zoom,
  prep,
  showroom,
};

std::string_view name_of(game_state state);

/// The state that a button's name asks for: "menu" means the garage, an unknown name `menu`.
game_state game_state_named(std::string_view name);

}  // namespace kelvara
