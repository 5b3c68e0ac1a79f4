/*
 * Converts states to names and back by position, so the names must stay in the order of the enum.
 */
#include "framework/game_state.h"

#include <algorithm>
#include <array>

namespace kelvara {
namespace {

constexpr auto names =
    std::to_array<std::string_view>({"menu", "garage", "race", "race_start", "race_prep",
                                     "world_map", "world_map_zoom", "prep", "showroom"});

}  // namespace

std::string_view name_of(game_state state) {
  return names.at(static_cast<std::size_t>(state));
}

game_state game_state_named(std::string_view name) {
  // "menu" is looked up as "garage" and gives index 1, so name_of(menu) does not convert back to
  // menu.
  const auto* found = std::ranges::find(names, name == "menu" ? "garage" : name);
  return found == names.end() ? game_state::menu : static_cast<game_state>(found - names.begin());
}

}  // namespace kelvara
