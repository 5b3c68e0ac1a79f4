#include "scenes/garage/garage.h"

#include "framework/game_manager.h"
#include "garage/home/garage.h"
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
}

}  // namespace kelvara
