/*
 * Names the location whose pop-up is largest and shows the current licence. The overlay reports
 * pop-ups as they grow and shrink; the winner's location goes on to highlight, which changes the
 * label only when the location differs.
 */
#include "racing/map/menu_world_map.h"

#include "boat_model/boat_profile.h"
#include "engine/ui/ui.h"
#include "framework/game_manager.h"
#include "framework/messages/pin_pop_up.h"
#include "framework/sound/zu_audio.h"
#include "framework/zu.h"
#include "garage/current_boat.h"
#include "garage/home/license_viewer.h"
#include "racing/events/race_career.h"

namespace kelvara {

void menu_world_map::load_metadata() {
  const bool two_players = GameManager::instance->multiplayer_mode;
  for (scene_object* button : {button_private, button_public}) {
    if (button != nullptr) {
      button->set_active(two_players);
    }
  }
  license_viewer->load_metadata(current_profile().license_group.current_license(), false);
  nearest_ = nullptr;
}

void menu_world_map::register_pop_up_pin(pin_pop_up& pop_up) {
  // A tie keeps the one already picked, so two pins under the camera do not take turns.
  if (nearest_ != nullptr && nearest_ != &pop_up && pop_up.modifier <= nearest_->modifier) {
    return;
  }
  nearest_ = &pop_up;
  highlight(pop_up.pin->data);
}

// Only the pick is cleared. The label and highlighted_ stay, so the same location coming back
// neither plays the sound nor rewrites the text.
void menu_world_map::deregister_pop_up_pin(pin_pop_up& pop_up) {
  if (nearest_ == &pop_up) {
    nearest_ = nullptr;
  }
}

void menu_world_map::highlight(const Location* place) {
  if (place == nullptr || place == highlighted_) {
    return;
  }
  // The first location to be named makes no sound, as it replaces nothing.
  if (std::exchange(highlighted_, place) != nullptr) {
    zu::core->audio->Random("fx_pluck");
  }
  location->set_text(fmt::format("{} - {}", place->title, place->subtitle));
}

}  // namespace kelvara
