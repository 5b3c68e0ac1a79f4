/*
 * Adapts the garage menu to the selected bay and leads from there to the studio, the races and the
 * boat show. `load_metadata` sets up the controls from the bay and, if a boat stands there, passes
 * on to `load_boat`, which can refuel the boat and unlock a licence before showing its tile. It
 * works on the current profile, so the garage must have made the bay's boat current beforehand.
 * Questions to the player are answered through callbacks, which finish the refuelling or the
 * departure.
 */
#include "garage/home/menu_garage.h"

#include "boat_model/boat_profile.h"
#include "engine/core/calendar.h"
#include "engine/ui/widgets/label.h"
#include "framework/camera/zu_camera.h"
#include "framework/game_manager.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/messages/overlay.h"
#include "framework/sound/zu_audio.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "garage/current_boat.h"
#include "garage/home/garage.h"
#include "garage/home/license_viewer.h"
#include "garage/prep/prep.h"
#include "racing/events/race_career.h"
#include "racing/map/world_map.h"
#include "saves/zu_save.h"
#include "simulation/boat/boat.h"

namespace kelvara {
namespace {

// The question in `toggle_race` spells this price out, so the two must change together.
constexpr int refuel_gems = 5;
constexpr float whoosh_pitch = 0.5f;
constexpr float departure_vignette = 10;

// Anything short of full counts: a health other than exactly 1, a single spent shot, or fuel below
// the boat's calculated count.
bool needs_attention(const boat_profile& boat) {
  const engine_profile& setup = boat.engine_profile();
  return boat.health_hull != 1 || boat.health_propulsion != 1 || setup.health != 1 ||
         setup.nos_shot_count != setup.nos_shot_total ||
         boat.fuel_count < boat.calculated_fuel_count;
}

void announce_refuel(boat_profile& boat) {
  zu::core->menu->overlay->message(std::string{boat_profile::refuel_message},
                                   overlay_message_type::reward);
  save_or_report(boat);
}

// Shared by both departures: the fade begins, and the camera heads for the point from which it
// enters the current bay.
void leave_garage_for(game_state destination) {
  GameManager& game = *GameManager::instance;
  game.fade_to(destination);
  zu::core->camera->lerp(game.garage->get_camera_spawnpoint(), 1);
  zu::core->audio->Play("fx_whoosh_large", whoosh_pitch);
}

}  // namespace

void menu_garage::load_metadata() {
  const garage_spot& bay = GameManager::instance->garage->current_spot();
  bay_title->set_text(bay.object().name());
  button_jukebox->set_active(!bay.takes_boats());
  button_tv->set_active(bay.is_living_room);
  // An empty bay offers the dealership only if it can take a boat, which rules out the jukebox and
  // the living room.
  button_dealership->set_active(bay.takes_boats() && !bay.has_boat());
  for (scene_object* control : boat_controls) {
    control->set_active(bay.has_boat());
  }
  if (bay.has_boat()) {
    load_boat();
  }
}

void menu_garage::load_boat() {
  boat_profile& boat = current_profile();
  // Comes before the exclamation mark is set, so that a boat refuelled just now isn't marked for
  // its old fuel count.
  if (boat.check_refuel(engine::now())) {
    announce_refuel(boat);
  }
  button_repair_exclamation->set_active(needs_attention(boat));
  // A boat can only race on a licence it holds; one that holds none gets its class's open one.
  if (!boat.license_group.current_license().unlocked) {
    boat.license_group.unlock_license(boat.classification);
    save_or_report(boat);
  }
  // Fetched again rather than kept from above, because unlocking may have changed which licence is
  // current.
  license_viewer->load_metadata(boat.license_group.current_license(), true);
}

void menu_garage::toggle_jukebox() {
  ui_hud::instance->switch_menu(menu_state::jukebox, true);
}

void menu_garage::toggle_boat() {
  GameManager& game = *GameManager::instance;
  if (current_profile().is_empty) {
    // The target menu is set before the fade to the studio starts. An empty profile leads to the
    // shop's categories, any other to the boat's own screens.
    game.menu_state_buffer = menu_state::prep_shop_category;
    game.prep->switch_state(prep_state::classification);
  } else {
    game.menu_state_buffer = menu_state::prep_boat;
    // The studio gets a clone, so what is tried out there doesn't reach the garage's boat by
    // itself.
    game.prep->show(current_profile().clone());
    game.prep->switch_state(prep_state::boat);
  }
  game.fade_to(game_state::prep);
}

void menu_garage::toggle_race() {
  info_stripe& stripe = *zu::core->menu->info_stripe;
  // One obstacle is dealt with per press. With an empty tank and the tutorial unplayed, the player
  // is asked about fuel alone; the tutorial comes up at the next press after refuelling.
  if (current_profile().fuel_count <= 0) {
    stripe.send_yes_no("icon_fuel", "The gas tank is empty. Would you like to refuel for 5 GEMS?",
                       [this] { EVENT_fuel_toggle(); });
  } else if (!zu::core->save->tutorial_played) {
    stripe.send_yes_no(
        "icon_info", "Looks like you're new... want to play the tutorial?",
        [] { zu::core->menu->EVENT_main_menu_help.raise(); },
        [this] { EVENT_tutorial_no_toggle(); });
  } else if (check_license(current_profile().license_group.current_license())) {
    ui_hud::instance->switch_menu(menu_state::multiplayer_main, true);
  }
}

void menu_garage::transition() {
  leave_garage_for(game_state::world_map);
  zu::core->camera->vignette(departure_vignette);
  GameManager::instance->world_map->rise_from_home();
  race_career::current->generate_events();
}

void menu_garage::toggle_showroom() {
  leave_garage_for(game_state::showroom);
}

void menu_garage::EVENT_fuel_toggle() {
  zu_save& save = *zu::core->save;
  // Nothing is charged or refuelled unless the payment can be met.
  if (save.check_payout(refuel_gems, payout_type::gold, true)) {
    save.process_payout(refuel_gems, payout_type::gold);
    current_profile().refuel(engine::now());
    announce_refuel(current_profile());
    // Rebuilds the menu, since the exclamation mark depends on the fuel count.
    load_metadata();
  }
}

void menu_garage::EVENT_tutorial_no_toggle() {
  zu::core->menu->info_stripe->send_message(
      "Ok, you can revisit the tutorial anytime in the HOME menu.", [this] {
        // Set and saved in the message's callback, before leaving, so the question isn't asked
        // again on the next way to a race.
        zu::core->save->tutorial_played = true;
        zu::core->save->save_core_data();
        transition();
      });
}

}  // namespace kelvara
