#pragma once

#include "engine/ui/element.h"
#include "racing/events/menu_event.h"
#include "scenes/stage.h"

namespace kelvara {

/// Builds the world map, the licences and the event menu. The race manager must exist.
void build_career(stage& stage);

// One for each screen.
void build_world_map(stage& stage);
void build_license_panel(stage& stage);
void build_event_steps(menu_event& menu, ui::element& root);
void build_event_board(menu_event& menu, ui::element& root);
void build_event_results(stage& stage, menu_event& menu, ui::element& root);

// Parts that the steps and the board share.
prize_table add_prize_table(ui::parent parent);
ui::element& add_index_display(menu_event& menu, ui::parent parent);
ui::button& add_dial_in_button(menu_event& menu, ui::parent parent);

}  // namespace kelvara
