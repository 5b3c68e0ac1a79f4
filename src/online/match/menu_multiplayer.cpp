/*
 * Runs the match lobby as a set of pages, where switch_menu shows one page at a time and takes the
 * connect or disconnect step that belongs to it. The buttons write the player's choices into the
 * shared zu_photon and then ask the router in ui_hud for the next page. The match client's answers
 * come back through the EVENT_ handlers, which turn pages, close the connection and post messages.
 * Meanwhile on_update ends waits that run past their limit, counted from the moment the current
 * page was shown.
 */
#include "online/match/menu_multiplayer.h"

#include <algorithm>
#include <cctype>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/ui/ui.h"
#include "framework/game_manager.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "garage/current_boat.h"
#include "garage/home/menu_garage.h"
#include "online/match/match_license.h"
#include "online/match/tile_multiplayer_settings.h"
#include "online/match/zu_photon.h"
#include "online/zu_mobile.h"
#include "racing/events/menu_event.h"
#include "racing/race/race_manager.h"
#include "saves/data_manager.h"
#include "saves/zu_save.h"

namespace kelvara {
namespace {

void message(std::string words) {
  zu::core->menu->info_stripe->send_message(std::move(words));
}

std::string lower_cased(std::string text) {
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // bytes above 127 become where char is signed.
  std::ranges::transform(text, text.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string upper_cased(std::string text) {
  std::ranges::transform(text, text.begin(),
                         [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

/// Whichever lobby page the router shows; the lobby's own note of its page goes stale once the
/// player has gone to another menu.
bool lobby_on_screen() {
  const menu_state shown = ui_hud::instance->menu_state;
  // This relies on the lobby states lying next to each other in menu_state, from multiplayer_main
  // to multiplayer_waiting. A lobby page placed outside that range would count as another menu,
  // here and in switch_menu.
  return shown >= menu_state::multiplayer_main && shown <= menu_state::multiplayer_waiting;
}

/// A page that the lobby's search turns to. A player who has gone to another menu meanwhile is
/// not pulled back into the lobby: the search's word is told, and the page stays as it is.
void turn_lobby_to(menu_state page) {
  if (lobby_on_screen()) {
    ui_hud::instance->switch_menu(page, true);
  }
}

double real_now() {
  return engine::clock().real_time();
}

}  // namespace

zu_photon& menu_multiplayer::photon() const {
  return *zu::core->mobile->photon;
}

menu_state menu_multiplayer::page() const {
  // The router shows other menus without telling the lobby, so the page it last showed is only
  // still up while the router's state is that page.
  return ui_hud::instance != nullptr && ui_hud::instance->menu_state == page_ ? page_
                                                                              : menu_state::none;
}

// Hides the pages first, so whichever page was up before needs no tracking. A state outside the
// lobby's range leaves them hidden and returns before the connection is touched, so a match under
// way is not dropped by this call.
void menu_multiplayer::switch_menu(menu_state state) {
  object().set_active(true);
  for (scene_object* each :
       {multiplayer_main, multiplayer_modes, multiplayer_public, multiplayer_private,
        multiplayer_connecting, multiplayer_private_waiting, multiplayer_public_waiting}) {
    if (each != nullptr) {
      each->set_active(false);
    }
  }
  if (state < menu_state::multiplayer_main || state > menu_state::multiplayer_waiting) {
    page_ = menu_state::none;
    return;
  }
  page_ = state;
  // Each lobby page starts its own wait. After 15 seconds of connecting, the waiting page still
  // gets its full 180 seconds.
  wait_started_ = real_now();

  zu_photon& match = photon();
  switch (state) {
    case menu_state::multiplayer_main:
      multiplayer_main->set_active(true);
      // Coming back to this page also cancels a search still going on. The match choices return to
      // unranked and any license, and the toggles are set to agree with them.
      close_connection();
      match.is_ranked = false;
      ui_toggle_unranked->set_on_silently(true);
      match.match_license = std::string{ANY_LICENSE};
      ui_toggle_license_any->set_on_silently(true);
      break;
    case menu_state::multiplayer_modes:
      multiplayer_modes->set_active(true);
      close_connection();
      break;
    case menu_state::multiplayer_public:
      multiplayer_public->set_active(true);
      // is_private is read again later: it picks the waiting page, the page to retry from and the
      // wording of a failed join.
      match.is_private = false;
      ui_toggle_unranked->set_on_silently(!match.is_ranked);
      ui_toggle_license_any->set_on_silently(match.match_license == ANY_LICENSE);
      break;
    case menu_state::multiplayer_private:
      multiplayer_private->set_active(true);
      close_connection();
      match.is_private = true;
      clear_passcode();
      break;
    case menu_state::multiplayer_connecting: {
      multiplayer_connecting->set_active(true);
      // A fresh match: the last one's ending must not cut this one short.
      if (RaceManager::instance != nullptr) {
        RaceManager::instance->network_race_ended = false;
      }
      // Without a room client there is nothing to connect to, so the page only explains that.
      // check_limits skips this case too, so the notice stays up until the player leaves it.
      const bool online = match.room() != nullptr;
      connecting_spinner->set_active(online);
      connecting_title->set_text(online ? "CONNECTING" : "OFFLINE");
      connecting_status->set_text(online ? "Looking for the race server..."
                                         : "This game has no race server to reach. Go back, "
                                           "and race the computer instead.");
      if (online) {
        match.MASTER_connect();
      }
      break;
    }
    case menu_state::multiplayer_waiting:
      (match.is_private ? multiplayer_private_waiting : multiplayer_public_waiting)
          ->set_active(true);
      // The code is shown in capitals but joined in lower case, so the case in which a player
      // types it makes no difference.
      passcode_display->set_text(upper_cased(passcode));
      if (public_match_settings != nullptr) {
        public_match_settings->show(match.is_ranked, match.match_license);
      }
      break;
    default:
      break;
  }
}

void menu_multiplayer::toggle_mode_single() {
  GameManager::instance->multiplayer_mode = false;
  ui_hud::instance->menu_garage->transition();
}

void menu_multiplayer::toggle_mode_multiplayer() {
  GameManager::instance->multiplayer_mode = true;
  ui_hud::instance->menu_garage->transition();
}

void menu_multiplayer::toggle_ranked(bool value) {
  photon().is_ranked = value;
}

void menu_multiplayer::toggle_match_license(bool value) {
  // True takes the name of the license the player holds at this moment, and false accepts any. The
  // name is stored as text, so a license changed later counts only after another toggle.
  photon().match_license =
      value ? match_license_name(current_profile().license_group.current_license().license_type)
            : std::string{ANY_LICENSE};
}

void menu_multiplayer::update_pin(const std::string& value) {
  passcode = value;
}

void menu_multiplayer::toggle_matchmake() {
  // The ranked and license choices already stand in zu_photon, and showing the connecting page is
  // what starts the connection.
  ui_hud::instance->switch_menu(menu_state::multiplayer_connecting, true);
}

void menu_multiplayer::toggle_private_host() {
  // Old listeners are dropped first, or an earlier press of host or join would run its step as
  // well. The new one is in place before the page changes, because the connecting page starts the
  // connection at once.
  photon().EVENT_lobby_joined.clear();
  photon().EVENT_lobby_joined.listen([this] { toggle_private_host_post(); });
  ui_hud::instance->switch_menu(menu_state::multiplayer_connecting, true);
}

// Works like hosting, but keeps the passcode that update_pin stored, since the join step needs it
// after the lobby has been reached.
void menu_multiplayer::toggle_private_join() {
  photon().EVENT_lobby_joined.clear();
  photon().EVENT_lobby_joined.listen([this] { toggle_private_join_post(); });
  ui_hud::instance->switch_menu(menu_state::multiplayer_connecting, true);
}

void menu_multiplayer::toggle_private_host_post() {
  passcode.clear();
  // The code is built as text, so leading zeros survive: draws of 0, 4, 7 and 1 give "0471". Each
  // draw must lie in 0 to 9 to make a digit.
  for (int i = 0; i < passcode_digits; ++i) {
    passcode += static_cast<char>('0' + engine::random().range(0, 10));
  }
  photon().ROOM_create(passcode);
}

void menu_multiplayer::toggle_private_join_post() {
  photon().ROOM_join(lower_cased(passcode));
}

void menu_multiplayer::EVENT_wait() {
  // A room that is ready only after the player has left the lobby is left at once.
  if (!lobby_on_screen()) {
    close_connection();
    return;
  }
  ui_hud::instance->switch_menu(menu_state::multiplayer_waiting, true);
}

void menu_multiplayer::EVENT_master_connect_failed() {
  message("Unable to connect to server.. try again later.");
  turn_lobby_to(menu_state::multiplayer_main);
  clear_passcode();
  // Closed here as well as by the main page, because turn_lobby_to leaves the page alone when the
  // player is in another menu, and then no page would do it.
  close_connection();
}

void menu_multiplayer::EVENT_join_room_failed() {
  if (photon().is_private) {
    message("Unable to join match.. double check your passcode and try again later.");
    turn_lobby_to(menu_state::multiplayer_private);
    clear_passcode();
  } else {
    message("Unable to join match.. please try again later.");
    turn_lobby_to(menu_state::multiplayer_modes);
  }
  close_connection();
}

void menu_multiplayer::EVENT_unexpected_disconnected() {
  message("Unable to join match.. please try again later.");
  turn_lobby_to(menu_state::multiplayer_modes);
}

// Shows the reason itself, where the base class would drop it and report a lost connection.
void menu_multiplayer::EVENT_match_abandoned(const std::string& why) {
  message(why);
  turn_lobby_to(menu_state::multiplayer_modes);
}

void menu_multiplayer::EVENT_generate_room_network_settings() {
  DataManager& store = *DataManager::instance;
  // The settings must be generated before they are packed, since the bytes are taken from the
  // profile that this call leaves in the store.
  store.generate_room_network_settings();
  photon().set_room_prop(PHOTON_game_room::DATA_room,
                         BYTES_room_settings_save(store.network_room_settings_profile));
}

void menu_multiplayer::EVENT_OnRoomPropertiesUpdate(const services::properties& changed) {
  // The room's settings start the race, which has waits of its own: the lobby's are over.
  if (changed.contains(PHOTON_game_room::DATA_room)) {
    // With no page noted, page() answers none and check_limits stops. A room filled after 179
    // seconds is therefore not given up a second later.
    page_ = menu_state::none;
  }
}

void menu_multiplayer::EVENT_OnPlayerLeftRoom(const services::room_player& /*player*/) {
  // An opponent who leaves after the end of the race is no surprise, so there is no message and no
  // change of page.
  if (RaceManager::instance->network_race_ended) {
    return;
  }
  // Read before the connection is closed, so that the answer describes the match as it stood when
  // the opponent left.
  const bool race_set_up = photon().match_begun();
  close_connection();
  if (race_set_up) {
    ui_hud::instance->menu_event->toggle_return_to_map();
  } else if (lobby_on_screen()) {
    // Still in the lobby: the race has not been set up, so there is no event to leave.
    ui_hud::instance->switch_menu(menu_state::multiplayer_modes, true);
  }
  message("Your opponent has unexpectedly left the match and incurred a penalty.");
}

// Leaving after the race has ended needs no answer. Otherwise the connection is closed, and the
// player is taken back to the map only if the race had started; a lobby page stays as it is.
void menu_multiplayer::EVENT_OnLeftRoom() {
  RaceManager& race = *RaceManager::instance;
  if (race.network_race_ended) {
    return;
  }
  close_connection();
  if (race.race_started) {
    ui_hud::instance->menu_event->toggle_return_to_map();
  }
}

void menu_multiplayer::on_update() {
  check_limits();
  animate_waiting_text();
}

void menu_multiplayer::close_connection() {
  photon().MASTER_disconnect();
}

void menu_multiplayer::clear_passcode() {
  passcode.clear();
  passcode_display->set_text("");
  passcode_input->set_text("");
}

// Closes the connection itself, because the public page, one of the two places to go back to, does
// not. The page is switched directly, since check_limits calls this only while a lobby page is up.
void menu_multiplayer::give_up(std::string_view why, menu_state back_to) {
  close_connection();
  message(std::string{why});
  ui_hud::instance->switch_menu(back_to, true);
}

void menu_multiplayer::check_limits() {
  const menu_state shown = page();
  const double waited = real_now() - wait_started_;
  if (shown == menu_state::none || photon().room() == nullptr) {
    return;
  }
  const menu_state retry =
      photon().is_private ? menu_state::multiplayer_private : menu_state::multiplayer_public;
  // Only these two pages have a limit; a player may stay on the others for as long as they like.
  // At exactly 20 seconds the search still goes on, and the first update after that ends it.
  if (shown == menu_state::multiplayer_connecting && waited > connect_limit) {
    give_up("Unable to connect to server.. try again later.", retry);
  } else if (shown == menu_state::multiplayer_waiting && waited > opponent_limit) {
    give_up("No other racer came along.. try again later.", retry);
  }
}

void menu_multiplayer::animate_waiting_text() {
  const double now = real_now();
  if (now - _last_update_time < dots_interval) {
    return;
  }
  _last_update_time = now;
  // The index runs 0, 1, 2 and back to 0. The three endings are equally long, so the text keeps
  // its number of characters from step to step.
  _last_dots_animation_index =
      (_last_dots_animation_index + 1) % static_cast<int>(_dots_animation_list.size());
  if (public_multiplayer_wait_text != nullptr) {
    public_multiplayer_wait_text->set_text(fmt::format(
        "{}{}", _public_multiplayer_wait_string, _dots_animation_list[_last_dots_animation_index]));
  }
}

}  // namespace kelvara
