/*
 * Moves the game from one part of the 3D scene to another. switch_state records the old and new
 * state, lets hide_scenes put everything back to a common dark start, and then runs the enter
 * method of the new state, which turns on just what it needs. The garage, race start and prep are
 * entered by routines with a wait in them, so part of their work comes after switch_state has
 * returned. Enter methods rely on hide_scenes having run and on both state fields being set.
 */
#include "boat_model/boat_profile.h"
#include "engine/anim/animator.h"
#include "framework/camera/zu_camera.h"
#include "framework/easing.h"
#include "framework/game_manager.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/messages/overlay.h"
#include "framework/messages/pin_pop_up.h"
#include "framework/sound/zu_audio.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "garage/custom/flag.h"
#include "garage/custom/zu_custom.h"
#include "garage/home/garage.h"
#include "garage/prep/engine_stand.h"
#include "garage/prep/prep.h"
#include "online/zu_mobile.h"
#include "racing/events/race_career.h"
#include "racing/map/world_map.h"
#include "racing/race/race_manager.h"
#include "saves/zu_save.h"
#include "simulation/boat/avatar.h"
#include "simulation/boat/boat.h"
#include "simulation/weather/zu_weather.h"

namespace kelvara {
namespace {

constexpr float race_light_range = 10;
constexpr float prep_light_range = 4.5f;

zu_camera& camera() {
  return *zu::core->camera;
}

zu_audio& audio() {
  return *zu::core->audio;
}

void show_panels(menu_state state) {
  ui_hud::instance->switch_menu(state, false);
}

// The three states that share one loaded race location. hide_scenes leaves that location standing
// while the game moves among them.
bool at_the_lake(game_state state) {
  return state == game_state::race || state == game_state::race_start ||
         state == game_state::race_prep;
}

}  // namespace

void GameManager::switch_state(kelvara::game_state state) {
  // However the 2D menu is left for the game (PLAY, back, a race or the lobby), a due bonus is
  // given on the way out.
  if (game_state == game_state::menu && state != game_state::menu) {
    ui_hud::instance->check_daily_bonuses();
  }
  // Has to be tested before game_state is overwritten below, as it asks about the state being
  // left. enter_race_prep restores what is remembered here.
  if (state == game_state::menu && at_the_lake(game_state)) {
    zu::core->weather->remember();
  }
  // Both fields are set before hide_scenes, which compares them to decide whether the race
  // location stays.
  prev_game_state = game_state;
  game_state = state;
  hide_scenes();

  switch (state) {
    // Nothing is entered here: hide_scenes has done all that the 2D menu needs.
    case game_state::menu:
      break;
    case game_state::garage:
    case game_state::showroom:
      start(enter_garage(state == game_state::showroom));
      break;
    case game_state::race:
      enter_race();
      break;
    case game_state::race_start:
      start(enter_race_start());
      break;
    case game_state::race_prep:
      enter_race_prep();
      break;
    case game_state::world_map:
      enter_world_map();
      break;
    case game_state::world_map_zoom:
      enter_world_map_zoom();
      break;
    case game_state::prep:
      start(enter_prep());
      break;
  }
}

void GameManager::hide_scenes() {
  // A visit to the 2D menu from the lake keeps the strip, the boats and the weather as they are,
  // for the player to come back to; the menu's backdrop covers them meanwhile.
  const bool menu_over_the_lake = game_state == game_state::menu && at_the_lake(prev_game_state);
  // Going from race_prep to menu keeps the location, and so does coming back. Going on from menu
  // to garage unloads it, because by then neither condition holds.
  if (!at_the_lake(game_state) && !menu_over_the_lake) {
    RaceManager::instance->unload_location();
  }

  garage->object().set_active(false);
  showroom->object().set_active(false);
  prep->object().set_active(false);

  water_plane->set_active(false);
  world_map->turn_off();

  // The starting lights are beam on, spot and rim off. The garage swaps the beam for the rim, and
  // prep adds spot and rim to the beam, so a state that wants other lights must set them after
  // this.
  camera().light_spot->set_active(false);
  camera().light_rim->set_active(false);
  camera().light_beam->set_active(true);
}

// Serves both halls. The showroom gets its panels before the hall is switched on, whereas the
// garage gets its own last, together with the online refresh.
routine GameManager::enter_garage(bool as_showroom) {
  camera().light_rim->set_active(true);
  if (!current_boat->profile->is_empty) {
    current_boat->load_profile();
  }
  camera().set_blend(blend_type::instant);
  kelvara::garage& hall = as_showroom ? *showroom : *garage;
  camera().track(hall.get_camera_spawnpoint());
  // With an instant blend, the snap puts the camera at the spawnpoint at once instead of letting
  // it travel from the previous scene.
  camera().snap();

  co_await end_of_frame();

  if (as_showroom) {
    show_panels(menu_state::menu_showroom);
  }
  hall.object().set_active(true);
  hall.update_boats();
  ui_hud::instance->update_top_bar_info();
  camera().light_beam->set_active(false);
  hall.lerp_camera();
  camera().set_blend(blend_type::instant);
  camera().load_profile("boat");
  audio().Ambient("amb_garage");
  audio().Music(clip_garage);
  // The profile above is loaded under an instant blend; fast is for the camera moves that come
  // after it.
  camera().set_blend(blend_type::fast);
  zu::core->weather->set_weather("garage");
  audio().snapshot("normal", 0);
  camera().vignette(vignette_soft);
  if (!as_showroom) {
    show_panels(menu_state::garage);
    zu::core->mobile->playfab->REFRESH_playfab();
  }
}

// Arrival at the lake: loads the location and shows the intro panels. The race itself is loaded
// later, by enter_race_start.
void GameManager::enter_race() {
  camera().vignette(vignette_none);
  water_plane->set_active(true);
  rig_camera_prep->set_active(false);
  camera().set_blend(blend_type::instant);
  audio().Music("");
  audio().Ambient("amb_lake");
  zu::core->weather->set_weather("outdoors");
  audio().snapshot("normal", 0);
  RaceManager::instance->load_location();
  show_panels(menu_state::level_intro);
}

// Builds the race on the location that enter_race loaded, which is still there because hide_scenes
// does not unload between lake states.
routine GameManager::enter_race_start() {
  camera().light(race_light_range);
  RaceManager::instance->fade_music();
  camera().vignette(vignette_none);
  water_plane->set_active(true);
  rig_camera_prep->set_active(false);
  show_panels(menu_state::boat);
  audio().snapshot("normal", golden);
  camera().set_blend(blend_type::instant);
  send_opening_message();
  RaceManager::instance->display_warnings();
  RaceManager::instance->load_race();

  co_await seconds(golden);
  // Set a second time after 1.618 seconds, which overrides any other blend chosen during the wait.
  camera().set_blend(blend_type::instant);
}

// The tutorial is tested first, so current_event is read only outside it and must be set by then.
// Events other than a license test get no message.
void GameManager::send_opening_message() {
  const RaceManager& race = *RaceManager::instance;
  info_stripe& messages = *zu::core->menu->info_stripe;
  if (race.tutorial_level) {
    messages.send_message(
        "screen_throttle",
        "Pull your boat up to the rope (TAP and HOLD throttle on the bottom right).");
  } else if (race.current_event->type == event_type::license_test) {
    messages.send_message(fmt::format("Clear the finish line in under {} seconds to qualify.",
                                      race.license_time_current));
  }
}

// Opens the event's board at the lake. The weather is restored only on the way back from the 2D
// menu, since only that exit made switch_state remember it; from a race it simply carries on.
void GameManager::enter_race_prep() {
  water_plane->set_active(true);
  // Back from the 2D menu: the lake as it was left, whatever the menu's pages showed meanwhile.
  if (prev_game_state == game_state::menu) {
    zu::core->weather->restore();
  }
  RaceManager::instance->show_venue();
  camera().set_blend(blend_type::instant);
  audio().snapshot("normal", golden_minor);
  show_panels(menu_state::menu_event);
  camera().vignette(vignette_strong);
}

void GameManager::enter_world_map() {
  camera().vignette(vignette_strong);
  RaceManager::instance->load_license();
  show_panels(menu_state::world_map);
  // hide_scenes has turned the map off, even when it was already showing, so both map states must
  // turn it on again. The argument tells them apart: false for the whole map, true for the zoom.
  world_map->turn_on(false);
  camera().set_blend(blend_type::instant);
  zu::core->menu->top_bar->set_active(true);
  zu::core->weather->set_weather("world_map");
  audio().Music(clip_world);
  audio().Ambient("amb_world");
  audio().snapshot("normal", golden_minor);
  zu::core->menu->overlay->show("");

  // Whatever the last race left standing goes, even when it never got off the rope.
  RaceManager& race = *RaceManager::instance;
  race.racer_player.avatar_profile.name = zu::core->save->username;
  race.avatar_player->object().set_active(false);
  race.avatar_rival->object().set_active(false);
  zu::core->custom->flag_A->object().set_active(false);
  zu::core->custom->flag_B->object().set_active(false);
}

void GameManager::enter_world_map_zoom() {
  camera().vignette(vignette_tunnel);
  world_map->turn_on(true);
  audio().snapshot("duck_music", golden_minor);
  // Only the chosen place keeps its label.
  zu::core->menu->overlay->hide("");
  const Location* chosen = race_career::current->current_location;
  for (const pin* marker : world_map->pins) {
    // Pointers are compared, so a pin has to refer to the career's own Location object; an equal
    // copy would not match. A pin may lack a pop-up and is then passed over.
    if (marker->data == chosen && marker->pop_up != nullptr) {
      marker->pop_up->show_content();
    }
  }
}

// Snaps the camera to the bay's spawnpoint first, so that the later lerp to camera_target starts
// from there and not from the scene just left.
routine GameManager::enter_prep() {
  camera().vignette(vignette_soft);
  prep->object().set_active(true);
  prep->particle_sparkle->set_active(false);
  camera().track(prep->camera_spawnpoint);
  camera().snap();
  camera().light_spot->set_active(true);
  camera().light_rim->set_active(true);
  audio().Music(clip_shop);
  audio().Ambient("amb_prep");
  zu::core->weather->set_weather("prep");
  audio().snapshot("normal", 0);
  camera().load_profile("boat");
  camera().lerp(prep->camera_target, 1);
  camera().light(prep_light_range);
  // Whoever switches to prep chooses its panels by setting menu_state_buffer beforehand. It is not
  // reset here, so an old choice holds until it is replaced.
  show_panels(menu_state_buffer);

  co_await end_of_frame();
  // The stand was switched off with the bay; its last move starts over so that the engine is
  // back where that move leaves it.
  engine::animator& stand = *prep->engine_stand->engine_pivot;
  // An empty name means there is no move to start over, and the stand is left alone.
  if (const std::string_view last = stand.current(0); !last.empty()) {
    stand.restart(last);
  }
}

}  // namespace kelvara
