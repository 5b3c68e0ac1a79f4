/*
 * Fills the screen for a menu state by showing the panels, top bar parts, sound and camera
 * settings that belong to it. `set_up()` covers the states outside the prep bay and passes any
 * other state to `set_up_prep()`, which picks the logo's place and tells the prep menu and the
 * editor. The cases mostly switch things on, since the panels registered in `panels` are hidden by
 * a switch. What is not such a panel, like the vignette or the jukebox's camera, has to be put
 * back by the states that follow.
 */
#include "framework/camera/zu_camera.h"
#include "framework/game_manager.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/overlay.h"
#include "framework/sound/zu_audio.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "garage/custom/zu_custom.h"
#include "garage/editor/customize.h"
#include "garage/home/menu_garage.h"
#include "garage/home/menu_jukebox.h"
#include "garage/prep/menu_prep.h"
#include "garage/repair/menu_quick_repair.h"
#include "garage/repair/menu_repair.h"
#include "online/match/menu_multiplayer.h"
#include "online/showroom/menu_showroom.h"
#include "racing/events/menu_event.h"
#include "racing/map/menu_license.h"
#include "racing/map/menu_world_map.h"
#include "simulation/cockpit/controls_boat.h"
#include "simulation/cockpit/level_intro.h"

namespace kelvara {
namespace {

constexpr float garage_light_range = 7;
constexpr float jukebox_swell_seconds = 0.5f;

// Undoes what the jukebox state does to the sound and the vignette, so the states reached from
// there call it. The snapshot changes at once, with a time of 0.
void set_garage_mood() {
  zu::core->audio->snapshot("normal", 0);
  zu::core->camera->vignette(vignette_soft);
  zu::core->camera->light(garage_light_range);
}

void centre_the_view() {
  zu::core->camera->lock_freelook(0.5f, 0.5f);
}

}  // namespace

void ui_hud::set_up(kelvara::menu_state state) {
  kelvara::zu_menu& menu = *zu::core->menu;
  // The boat's class and name are refreshed before the bar appears, so that it does not show the
  // previous boat.
  const auto show_top_bar = [&] {
    update_top_bar_info();
    menu.top_bar->set_active(true);
  };

  switch (state) {
    case menu_state::none:
      break;
    // Here the game state changes rather than a panel being shown.
    case menu_state::zu_menu:
      GameManager::instance->switch_state(game_state::menu);
      break;
    case menu_state::garage:
      show_top_bar();
      menu_garage->object().set_active(true);
      menu_garage->load_metadata();
      // The jukebox's own camera may still be on from a visit there, and it would keep the view.
      menu_jukebox->vcam->set_active(false);
      // The garage is the root of the menus: `back()` has no step from it.
      menu.top_bar_button_back->set_active(false);
      centre_the_view();
      menu.top_bar_enable_logo_left();
      set_garage_mood();
      break;
    case menu_state::repair:
      show_top_bar();
      menu.top_bar_enable_logo();
      menu_repair->load_metadata();
      set_garage_mood();
      break;
    case menu_state::jukebox:
      show_top_bar();
      // Must follow `show_top_bar()`, which has just filled the info in.
      menu.top_bar_info->set_active(false);
      menu_jukebox->load_metadata();
      centre_the_view();
      menu.top_bar_enable_logo_left();
      // The music swells over half a second; `set_garage_mood()` cuts it back on return.
      zu::core->audio->snapshot("boost_music", jukebox_swell_seconds);
      zu::core->camera->vignette(vignette_strong);
      break;
    case menu_state::license:
      show_top_bar();
      menu_license->object().set_active(true);
      menu_license->load_metadata();
      menu.top_bar_enable_logo();
      set_garage_mood();
      break;
    // Shows the garage panel again without reloading its data.
    case menu_state::customize:
      show_top_bar();
      menu_garage->object().set_active(true);
      menu.top_bar_button_back->set_active(false);
      break;
    // These two show the boat's details in the bar; the dealership joins below, since it is not
    // about the current boat.
    case menu_state::upgrade:
    case menu_state::tune:
      update_top_bar_info();
      [[fallthrough]];
    case menu_state::dealership:
      menu_world_map->object().set_active(true);
      menu.top_bar->set_active(true);
      break;
    case menu_state::world_map:
      show_top_bar();
      menu_world_map->object().set_active(true);
      menu_world_map->load_metadata();
      menu.top_bar_enable_logo();
      // It places the pins' labels.
      menu.overlay->object().set_active(true);
      break;
    case menu_state::level_intro:
      level_intro->load_metadata();
      break;
    case menu_state::boat:
      // The driving view has its own camera profile, and no top bar is shown over it.
      zu::core->camera->load_profile("boat_racing");
      controls_boat->object().set_active(true);
      controls_boat->rig_hud->set_active(true);
      menu.overlay->set_overlay_top();
      break;
    case menu_state::menu_event:
      show_top_bar();
      menu_event->object().set_active(true);
      menu.top_bar_enable_logo();
      // During an event the home and settings buttons are hidden, which leaves the back button to
      // lead out.
      menu.top_bar_home_button->set_active(false);
      menu.top_bar_setting_button->set_active(false);
      break;
    case menu_state::quick_repair:
      // Needs a race under way, as the boat to repair is taken from it.
      menu_quick_repair->load_metadata(*controls_boat->current_race().boat_player);
      break;
    // The six lobby states share one panel, which chooses its page from the state passed on.
    case menu_state::multiplayer_main:
    case menu_state::multiplayer_modes:
    case menu_state::multiplayer_public:
    case menu_state::multiplayer_private:
    case menu_state::multiplayer_connecting:
    case menu_state::multiplayer_waiting:
      show_top_bar();
      menu_multiplayer->switch_menu(state);
      break;
    // Set up like the garage, except that the back button is left alone, because `back()` leads
    // from here to the garage.
    case menu_state::menu_showroom:
      show_top_bar();
      menu_showroom->object().set_active(true);
      menu_showroom->load_metadata();
      menu_jukebox->vcam->set_active(false);
      centre_the_view();
      menu.top_bar_enable_logo_left();
      set_garage_mood();
      break;
    // A new state without a case of its own ends up in the prep set-up.
    default:
      set_up_prep(state);
      break;
  }
}

void ui_hud::set_up_prep(kelvara::menu_state state) {
  using enum kelvara::menu_state;
  kelvara::zu_menu& menu = *zu::core->menu;
  // Both ends are included. The test compares enum values, so it depends on the order in which
  // `menu_state` declares its entries: moving or inserting one can change which logo a page gets.
  const auto between = [state](kelvara::menu_state first, kelvara::menu_state last) {
    return state >= first && state <= last;
  };

  update_top_bar_info();
  if (state == prep_boat || between(prep_boat_part_selection, prep_boat_customize_decal)) {
    menu.top_bar_enable_logo_left();
  } else if (between(prep_boat_category_customize, prep_boat_tuning)) {
    menu.top_bar_enable_logo_right();
  } else {
    menu.top_bar_enable_logo();
  }
  // Remembers the page that opened part selection, for `back_from_prep()`. This relies on
  // `prev_menu_state` already holding the page just left.
  if (state == prep_boat_part_selection) {
    prep_menu_state = prev_menu_state;
  }
  // Both are told of every prep state, including those that concern just one of them.
  menu_prep->switch_menu(state);
  zu::core->custom->editor->switch_menu(state);
}

}  // namespace kelvara
