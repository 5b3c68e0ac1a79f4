#pragma once

#include "framework/menu_state.h"
#include "scenes/stage.h"
#include "scenes/theme/theme.h"

namespace kelvara {

class config_panel;
class engine_failure_display;
class guage;
class menu_prep;

/// Builds the screens on which the player works on a boat. The garage and the cockpit come first.
void build_workshop(stage& stage);

// One for each screen or family of screens.
void build_category_lists(stage& stage);
void build_part_window(menu_prep& menu);
void build_tuning_screens(menu_prep& menu);
void build_dyno(stage& stage);
void build_level_window(menu_prep& menu);
void build_repair_screens(stage& stage);

/// The setups and their dyno figures, in a sheet at the right of a screen.
config_panel& add_config_panel(ui::element& screen);
engine_failure_display& add_failure_risk(ui::parent parent);
guage& add_guage(ui::parent parent, std::string title, std::string_view icon = {});

/// The screen that the studio shows in a state, and a sheet at its left that the camera avoids.
ui::element& add_studio_screen(menu_prep& menu, menu_state state);
theme::sheet_view& add_studio_sheet(menu_prep& menu, menu_state state, std::string title,
                                    float width = theme::sheet_width, float height = theme::hug);

}  // namespace kelvara
