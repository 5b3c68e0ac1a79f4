/*
 * Converts menu states to names and back. The position in one array is the enum value, so both
 * directions depend on the array and the enum having the same order.
 */
#include "framework/menu_state.h"

#include <algorithm>
#include <array>

namespace kelvara {
namespace {

constexpr auto names = std::to_array<std::string_view>({
    "none",
    "zu_menu",
    "garage",
    "repair",
    "jukebox",
    "license",
    "customize",
    "upgrade",
    "tune",
    "dealership",
    "world_map",
    "level_intro",
    "boat",
    "menu_event",
    "quick_repair",
    "multiplayer_main",
    "multiplayer_modes",
    "multiplayer_public",
    "multiplayer_private",
    "multiplayer_connecting",
    "multiplayer_waiting",
    "prep_shop_category",
    "prep_shop",
    "prep_boat",
    "prep_boat_category_customize",
    "prep_boat_category_upgrade",
    "prep_boat_category_engine",
    "prep_boat_category_engine_block",
    "prep_boat_category_engine_head",
    "prep_boat_tuning",
    "prep_boat_tuning_dyno",
    "prep_boat_tuning_prop",
    "prep_boat_tuning_launch",
    "prep_boat_tuning_boost",
    "prep_boat_tuning_fuel",
    "prep_boat_tuning_transmission",
    "prep_boat_tuning_timing",
    "prep_boat_tuning_nos",
    "prep_boat_part_selection",
    "prep_boat_customize_paint_hull",
    "prep_boat_customize_paint_seat",
    "prep_boat_customize_paint_engine",
    "prep_boat_customize_flag",
    "prep_boat_customize_name",
    "prep_boat_customize_decal",
    "prep_level_window",
    "menu_showroom",
});
// Catches a name added or dropped on one side only, as long as menu_showroom stays the last state.
// It compares counts, 47 names against 46 + 1, so two swapped names would still pass.
static_assert(names.size() == static_cast<std::size_t>(menu_state::menu_showroom) + 1);

}  // namespace

// A value beyond the array makes at() throw instead of reading past the end.
std::string_view name_of(menu_state state) {
  return names.at(static_cast<std::size_t>(state));
}

// The match is exact, including case. "garage" is found at index 2 and becomes the state with
// value 2; an unknown name gives none.
menu_state menu_state_named(std::string_view name) {
  const auto* found = std::ranges::find(names, name);
  return found == names.end() ? menu_state::none : static_cast<menu_state>(found - names.begin());
}

}  // namespace kelvara
