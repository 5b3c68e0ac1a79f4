/*
 * Gathers what the game shows at this moment into one JSON object, for telling screens apart, and
 * changes nothing. The managers, the core and the player's boat must exist before the call, as
 * they are read without a check.
 */
#include <fmt/format.h>

#include "engine/render/rig/camera_rig.h"
#include "engine/render/sky/sky.h"
#include "framework/camera/zu_camera.h"
#include "framework/game_manager.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "playtest/mode.h"
#include "racing/race/race_manager.h"
#include "simulation/boat/boat.h"
#include "simulation/weather/zu_weather.h"

namespace kelvara::playtest {
namespace {

/// The sky as the player sees it: indoors, or its hour and weather.
std::string sky_shown() {
  const engine::sky& sky = *zu::core->weather->sky;
  if (!sky.object().active_in_hierarchy()) {
    return "indoors";
  }
  // Clouds, air and rain are printed as the numbers of their enums, so reordering those changes
  // the output. An hour of 14.5 reads "14.50 h".
  return fmt::format("{:.2f} h, clouds {}, air {}, rain {}", sky.hour,
                     static_cast<int>(sky.weather.clouds), static_cast<int>(sky.weather.atmosphere),
                     static_cast<int>(sky.weather.rain));
}

/// The rig that holds the camera the picture comes from, or "none".
std::string live_camera() {
  const engine::virtual_camera* live = zu::core->camera->brain->live_camera();
  if (live == nullptr) {
    return "none";
  }
  const scene_object* holder = live->object().parent();
  // A camera with no parent goes by its own name.
  return holder != nullptr ? holder->name() : live->object().name();
}

}  // namespace

json game_states() {
  const boat* own = RaceManager::instance->boat_player;
  return {{"game_state", name_of(GameManager::instance->game_state)},
          {"menu_state", name_of(ui_hud::instance->menu_state)},
          {"sky", sky_shown()},
          {"camera", live_camera()},
          {"race_boat", own->object().active_in_hierarchy() ? "shown" : "hidden"}};
}

}  // namespace kelvara::playtest
