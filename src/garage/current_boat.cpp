/*
 * Gives access to the profile of the current boat and reports a failed save to the player.
 */
#include "garage/current_boat.h"

#include "framework/game_manager.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/zu.h"
#include "saves/data_manager.h"
#include "simulation/boat/boat.h"

namespace kelvara {

boat_profile& current_profile() {
  // Needs a current boat; there is no check for null.
  return *GameManager::instance->current_boat->profile;
}

bool save_or_report(boat_profile& profile) {
  const bool saved = DataManager::instance->save_boat(profile);
  if (!saved) {
    tell_boat_not_saved();
  }
  // The result is passed on, so that the caller can react to a failure.
  return saved;
}

void tell_boat_not_saved(const char* what) {
  zu::core->menu->info_stripe->send_message(
      "icon_warning",
      fmt::format("The boat could not be {}. Is the save folder full or read-only?", what));
}

}  // namespace kelvara
