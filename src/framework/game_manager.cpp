#include "framework/game_manager.h"

#include "framework/menus/zu_menu.h"
#include "framework/messages/overlay.h"
#include "framework/sound/zu_audio.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "garage/home/garage.h"
#include "garage/prep/prep.h"
#include "racing/events/menu_event.h"
#include "racing/race/race_manager.h"
#include "saves/data_manager.h"
#include "saves/zu_save.h"

namespace kelvara {

void GameManager::load_metadata() {
  ui_hud& hud = *ui_hud::instance;
  zu_menu& menu = *zu::core->menu;

  // The home menu opens as though it had been called up from the garage.
  hud.turn_off_menus();
  menu.switch_menu(zu_menu_state::main_menu_home);
  hud.menu_state = menu_state::zu_menu;
  hud.prev_menu_state = menu_state::garage;
  prev_game_state = game_state::garage;

  park_boats();
  DataManager::instance->load_metadata();

  RaceManager::instance->load_metadata();

  RaceManager::instance->load_regions();
  // A game closed in the middle of an event opens on it, as the menu does between two rounds: PLAY
  // goes back to the event's board.
  if (RaceManager::instance->resume_event()) {
    prev_game_state = game_state::race_prep;
    hud.prev_menu_state_zu_menu = menu_state::menu_event;
    hud.menu_event->load_board_when_shown();
  }

  load_music(zu::core->save->jukebox_album);
  zu::core->audio->Music(clip_garage);
  menu.switch_menu(menu.menu_state);
}

void GameManager::park_boats() {
  prep->load_metadata();
  garage->load_metadata();
  showroom->load_metadata();
  current_boat = garage->garage_spots.front()->boat;
}

void GameManager::fade_to(kelvara::game_state state) {
  transition_state = state;
  zu::core->menu->overlay->transition_fade([this] { transition(); });
}

void GameManager::clamp_to(kelvara::game_state state) {
  transition_state = state;
  zu::core->menu->overlay->transition_clamp([this] { transition(); });
}

void GameManager::transition() {
  switch_state(transition_state);
}

void GameManager::load_music(std::string_view album) {
  const auto piece = [album](std::string_view place) {
    const std::string name = fmt::format("theme_{}_{}", place, album);
    return zu::core->audio->has_sound(name) ? name : std::string{};
  };
  clip_garage = piece("garage");
  clip_shop = piece("shop");
  clip_world = piece("world");
}

}  // namespace kelvara
