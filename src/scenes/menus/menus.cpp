/*
 * Puts the 2D menu together in two groups: pages under stage.pages, then layers found by name
 * under the canvas that is their parent. Each page builder gets its room from menu_page, which
 * also files the page under its menu state.
 */
#include "scenes/menus/menus.h"

#include "scenes/theme/theme.h"

namespace kelvara {

void build_menus(stage& stage) {
  stage.menu.background = &theme::page(stage.pages, "backdrop").object();
  build_home_page(stage);
  build_store_pages(stage);
  build_multiplayer_page(stage);
  build_settings_page(stage);
  build_help_page(stage);

  scene_object& canvas = *stage.pages.parent();
  build_top_bar(stage, canvas.at("top_bar_layer"));
  scene_object& messages = canvas.at("messages");
  build_message_panel(stage, messages);
  build_overlay(stage, messages);
  build_loading_screen(stage, messages);
}

engine::ui::element& menu_page(stage& stage, zu_menu_state state, std::string name,
                               std::string title) {
  auto& page = theme::screen(stage.pages, std::move(name)).hide();
  // Appends, so one state can own several pages.
  stage.menu.pages[state].push_back(&page.object());
  auto& room = theme::safe_area(page).column(theme::spacing);
  if (!title.empty()) {
    theme::text(room, std::move(title), theme::styles::title);
  }
  return engine::ui::add(room, "content").grow();
}

}  // namespace kelvara
