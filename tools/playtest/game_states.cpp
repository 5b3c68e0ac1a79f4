#include "framework/game_manager.h"
#include "framework/ui_hud.h"
#include "playtest/mode.h"

namespace kelvara::playtest {

json game_states() {
  return {{"game_state", name_of(GameManager::instance->game_state)},
          {"menu_state", name_of(ui_hud::instance->menu_state)}};
}

}  // namespace kelvara::playtest
