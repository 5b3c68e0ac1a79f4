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

/// Where the lines of a round stand: before it, on the event's board, or after it, beside the
/// timeslips.
enum class round_facts_for { board, result };
/// The figures of the round at hand: its distance and its rules, with the player's last run
/// before it, or the round's name and the rival's boat after it.
ui::element& add_round_facts(ui::parent parent, round_facts_for shown);
/// The name of the boat that the one rival of the event at hand races in the player's class, or
/// nothing where there is no one rival: a ladder, or a run alone.
std::string rival_boat_name();

}  // namespace kelvara
