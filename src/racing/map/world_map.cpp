/*
 * Runs the camera over the globe and keeps the pins up to date. Panning and looking at a place
 * only move a target; on_update then eases the camera's position and field of view towards their
 * targets, which gives the swings and zooms. snapLocation skips the easing of the position.
 * Picking a pin either leads back from the map, for home, or opens the event menu for its
 * location.
 */
#include "racing/map/world_map.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/rig/virtual_camera.h"
#include "framework/easing.h"
#include "framework/game_manager.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/overlay.h"
#include "framework/messages/pin.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "racing/events/menu_event.h"
#include "racing/events/race_career.h"

namespace kelvara {
namespace {

constexpr vec2 south_west_limit{70, 25};
constexpr vec2 north_east_limit{130, 50};
constexpr vec2 degrees_per_screen{52, 25};
constexpr float overview_fov = 55;
constexpr float zoomed_fov = 35;
constexpr float ground_fov = 10;
constexpr float fov_rate = 3.618f;
constexpr float camera_rotation_fast = 8;
constexpr float camera_rotation_slow = 3;
constexpr color locked_grey{0.5f, 0.5f, 0.5f, 1};

// Home is tested first, and by address, so its region is not read. Any other location needs its
// region set, which Location::read leaves null.
color color_of(const Location& place) {
  if (&place == &race_career::current->home_location) {
    return engine::colors::white;
  }
  return place.region->unlocked ? place.region->color : locked_grey;
}

}  // namespace

void world_map::turn_on(bool zoomed) {
  object().set_active(true);
  EVENT_shown.raise();
  refresh_pins();
  kelvara::overlay& overlay = *zu::core->menu->overlay;
  // Unloaded first because turn_on can be called again to change the zoom, with no turn_off in
  // between.
  overlay.unload_pop_ups();
  overlay.load_pop_ups();
  camera_fov_target = zoomed ? zoomed_fov : overview_fov;
  camera_rotation_speed = zoomed ? camera_rotation_slow : camera_rotation_fast;
}

void world_map::turn_off() {
  object().set_active(false);
  zu::core->menu->overlay->unload_pop_ups();
}

// Sets the field of view itself and not its target, so on_update pulls away from 10 to whatever
// turn_on asked for, such as 55 for the overview.
void world_map::rise_from_home() {
  snapLocation(race_career::current->home_location);
  vcam_earth->field_of_view = ground_fov;
}

void world_map::dive_to_home() {
  LookAtLocation(race_career::current->home_location);
  camera_fov_target = ground_fov;
}

void world_map::LookAtLocation(const Location& place) {
  target_ = {place.x, place.y};
}

void world_map::snapLocation(const Location& place) {
  LookAtLocation(place);
  looking_at_ = target_;
  cameraTransform->set_local_euler(euler_over(looking_at_));
}

// A drag of 0.5 in x takes 26 off the target, so 110 becomes 84; from 80 it would reach 54, which
// is held at 70.
void world_map::pan(vec2 drag) {
  target_ = glm::clamp(target_ - drag * degrees_per_screen, south_west_limit, north_east_limit);
}

void world_map::toggle_pin(Location& place) {
  race_career& career = *race_career::current;
  ui_hud& hud = *ui_hud::instance;
  LookAtLocation(place);
  if (&place == &career.home_location) {
    hud.back();
    return;
  }
  career.choose_location(place);
  GameManager::instance->switch_state(game_state::world_map_zoom);
  hud.switch_menu(menu_state::menu_event, true);
  hud.menu_event->load_length();
}

void world_map::on_update() {
  looking_at_ = ease(looking_at_, target_, camera_rotation_speed);
  cameraTransform->set_local_euler(euler_over(looking_at_));
  vcam_earth->field_of_view = ease(vcam_earth->field_of_view, camera_fov_target, fov_rate);
}

void world_map::refresh_pins() {
  for (pin* each : pins) {
    const Location& place = *each->data;
    if (&place == &race_career::current->home_location) {
      each->type = "home";
      each->caption = "Garage";
    } else if (place.race_event) {
      each->type = place.race_event->get_type_string();
      each->caption = place.race_event->title();
    } else {
      // Pins outlast events, so an idle location must lose the caption of its last one.
      each->type.clear();
      each->caption.clear();
    }
    each->set_color(color_of(place));
  }
}

}  // namespace kelvara
