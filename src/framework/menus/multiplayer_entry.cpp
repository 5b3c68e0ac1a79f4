#include "framework/menus/multiplayer_entry.h"

#include "boat_model/boat_profile.h"
#include "framework/game_manager.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "garage/current_boat.h"
#include "garage/home/menu_garage.h"
#include "online/match/menu_multiplayer.h"

namespace kelvara {

void multiplayer_entry::toggle_enter_lobby() {
  stop_all_routines();
  start(enter_lobby_routine());
}

routine multiplayer_entry::enter_lobby_routine() {
  ui_hud& hud = *ui_hud::instance;
  GameManager::instance->switch_state(game_state::garage);
  // The garage shows its own panels once its frame has ended; the lobby must come after them.
  co_await until([&hud] { return hud.menu_state == menu_state::garage; });

  if (current_profile().is_empty) {
    zu::core->menu->info_stripe->send_message(
        "No boat selected! Visit the garage to pick your boat");
    co_return;
  }
  // The garage's RACE button: it may stop at a question about fuel, the tutorial or the licence.
  hud.menu_garage->toggle_race();
  if (hud.menu_state == menu_state::multiplayer_main) {
    hud.menu_multiplayer->toggle_mode_multiplayer();
  }
}

}  // namespace kelvara
