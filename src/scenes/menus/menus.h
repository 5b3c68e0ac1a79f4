#pragma once

#include "engine/ui/fwd.h"
#include "framework/menus/zu_menu.h"
#include "scenes/stage.h"

namespace kelvara {

/// Builds the 2D menu, the top bar, the messages and the loading screen.
void build_menus(stage& stage);

/// A page of the 2D menu under its title. It gives the room below the top bar to fill.
engine::ui::element& menu_page(stage& stage, zu_menu_state state, std::string name,
                               std::string title);
/// The same for a page of the store, below the store's tabs.
engine::ui::element& store_page(stage& stage, zu_menu_state state, std::string name);

// One for each screen.
void build_top_bar(stage& stage, scene_object& layer);
void build_home_page(stage& stage);
void build_store_pages(stage& stage);
void build_multiplayer_page(stage& stage);
void build_settings_page(stage& stage);
void build_help_page(stage& stage);
void build_overlay(stage& stage, scene_object& layer);
void build_message_panel(stage& stage, scene_object& layer);
void build_loading_screen(stage& stage, scene_object& layer);

}  // namespace kelvara
