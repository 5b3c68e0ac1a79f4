#include "scenes/garage/garage.h"

#include "framework/game_manager.h"
#include "framework/ui_hud.h"
#include "garage/home/garage.h"
#include "racing/events/race_career.h"
#include "racing/events/race_event.h"
#include "saves/data_manager.h"

namespace kelvara {

void build_garage(stage& stage) {
  build_halls(stage);
  build_studio(stage);
  garage& home = *stage.game.garage;
  build_jukebox(stage, home.object().at("jukebox_point"));
  build_garage_panel(stage, build_tv(stage, home.object().at("tv_point")));
  build_studio_panels(stage);
  build_editor(stage);

  DataManager::instance->park_in_bay = [&home](auto profile) { return home.park(profile); };
  DataManager::instance->EVENT_empty_bays.listen([&home] { home.flush(); });
  // A save taken down from the cloud knows nothing of an event that the menu was opened over:
  // the menu is then over the garage, and leaving it asks no question about a race.
  DataManager::instance->EVENT_empty_bays.listen([] {
    ui_hud& hud = *ui_hud::instance;
    if (!hud.menu_over_event()) {
      return;
    }
    race_career::current->current_event->reset_stage();
    race_career::current->networked = false;
    GameManager::instance->prev_game_state = game_state::garage;
    hud.prev_menu_state_zu_menu = menu_state::garage;
  });
}

}  // namespace kelvara
