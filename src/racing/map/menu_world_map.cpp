#include "racing/map/menu_world_map.h"

#include "boat_model/boat_profile.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui.h"
#include "framework/camera/zu_camera.h"
#include "framework/game_manager.h"
#include "framework/sound/zu_audio.h"
#include "framework/zu.h"
#include "garage/current_boat.h"
#include "garage/home/license_viewer.h"
#include "racing/events/race_career.h"

namespace kelvara {
namespace {

// A label is full size under the camera, and shrinks until it goes over the horizon.
constexpr float nearest_distance = 0.42f;
constexpr float farthest_distance = 0.9f;
constexpr float min_scale = 0.7f;

bool is_home(const Location& place) {
  return &place == &race_career::current->home_location;
}

void show_content(const pin_pop_up& pop_up) {
  const Location& place = *pop_up.pin.data;
  if (is_home(place)) {
    pop_up.rt->named("pin_home");
    pop_up.icon->set_sprite("icon_home");
    pop_up.caption->set_text("Garage");
  } else if (place.race_event) {
    pop_up.rt->named(fmt::format("pin_{}", place.race_event->get_type_string()));
    pop_up.icon->set_sprite(place.race_event->badge());
    pop_up.caption->set_text(std::string{place.race_event->title()});
  }
}

void update_position(pin_pop_up& pop_up, const engine::camera& camera) {
  const vec3 point = pop_up.pin.renderer->object().position();
  const vec3 screen = camera.world_to_screen(point);
  // A pin behind the camera would project mirrored onto the screen; flipping the pixels through
  // the corner puts its label off screen instead.
  pop_up.rt->set_screen_position(screen.z < 0 ? -vec2{screen} : vec2{screen});
  pop_up.distance = glm::distance(point, camera.object().position());
  const Location& place = *pop_up.pin.data;
  pop_up.rt->show((is_home(place) || place.race_event) && pop_up.distance < farthest_distance);
  const float share =
      (farthest_distance - pop_up.distance) / (farthest_distance - nearest_distance);
  pop_up.rt->object().set_local_scale(std::clamp(share, min_scale, 1.0f));
}

}  // namespace

void menu_world_map::load_metadata() {
  const bool two_players = GameManager::instance->multiplayer_mode;
  for (scene_object* button : {button_private, button_public}) {
    if (button != nullptr) {
      button->set_active(two_players);
    }
  }
  license_viewer->load_metadata(current_profile().license_group.current_license(), false);
  std::ranges::for_each(pop_ups, show_content);
}

void menu_world_map::on_late_update() {
  for (pin_pop_up& pop_up : pop_ups) {
    update_position(pop_up, *zu::core->camera->root);
  }
  // The nearest is drawn last, over the others.
  std::ranges::stable_sort(pop_ups, std::greater{}, &pin_pop_up::distance);
  const Location* nearest = nullptr;
  for (int i = 0; i < std::ssize(pop_ups); ++i) {
    scene_object& label = pop_ups[i].rt->object();
    if (label.sibling_index() != i) {
      label.set_sibling_index(i);
    }
    nearest = label.active_self() ? pop_ups[i].pin.data : nearest;
  }
  highlight(nearest);
}

void menu_world_map::highlight(const Location* place) {
  if (place == nullptr || place == highlighted_) {
    return;
  }
  if (std::exchange(highlighted_, place) != nullptr) {
    zu::core->audio->Random("fx_pluck");
  }
  location->set_text(fmt::format("{} - {}", place->title, place->subtitle));
}

}  // namespace kelvara
