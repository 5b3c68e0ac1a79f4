#pragma once

#include <array>
#include <string>
#include <string_view>

#include "framework/menu_state.h"
#include "framework/prelude.h"
#include "online/match/match_lobby.h"
#include "services/rooms/room_client.h"

namespace kelvara {

class tile_multiplayer_settings;
class zu_photon;

/// The lobby: one player or two, a public or a private match, the code, and the wait for the
/// other racer. It also answers the match client's events with its pages and messages; the match
/// client itself steps the race.
class menu_multiplayer : public component, public match_lobby {
 public:
  /// A connection that has not reached a room by then is given up, in real seconds.
  static constexpr float connect_limit = 20;
  /// How long a room waits for the other racer before the lobby gives up, in real seconds.
  static constexpr float opponent_limit = 180;
  /// Between two steps of the waiting text, in real seconds.
  static constexpr float dots_interval = 0.6f;
  static constexpr std::string_view ANY_LICENSE = "ANY_LICENSE";
  static constexpr std::string_view _public_multiplayer_wait_string = "WAITING for other racer";
  static constexpr int passcode_digits = 4;

  /// Shows the page of a lobby state (15 to 20) and takes its connect or disconnect step.
  void switch_menu(menu_state state);
  /// The lobby page on screen, or none: also none once the player has gone to another menu, or
  /// once the room's settings have started the race.
  menu_state page() const;

  // Buttons.
  void toggle_mode_single();
  void toggle_mode_multiplayer();
  void toggle_ranked(bool value);
  void toggle_match_license(bool value);
  void update_pin(const std::string& value);
  void toggle_matchmake();
  void toggle_private_host();
  void toggle_private_join();
  void toggle_private_host_post();
  void toggle_private_join_post();

  // The match client's events.
  void EVENT_wait() override;
  void EVENT_master_connect_failed() override;
  void EVENT_join_room_failed() override;
  void EVENT_unexpected_disconnected() override;
  void EVENT_match_abandoned(const std::string& why) override;
  void EVENT_generate_room_network_settings() override;
  void EVENT_OnRoomPropertiesUpdate(const services::properties& changed) override;
  void EVENT_OnPlayerLeftRoom(const services::room_player& player) override;
  void EVENT_OnLeftRoom() override;

  scene_object* multiplayer_main = nullptr;
  scene_object* multiplayer_modes = nullptr;
  scene_object* multiplayer_public = nullptr;
  scene_object* multiplayer_private = nullptr;
  scene_object* multiplayer_connecting = nullptr;
  scene_object* multiplayer_private_waiting = nullptr;
  scene_object* multiplayer_public_waiting = nullptr;

  ui::input_field* passcode_input = nullptr;
  ui::label* passcode_display = nullptr;
  std::string passcode;
  ui::toggle* ui_toggle_unranked = nullptr;
  ui::toggle* ui_toggle_license_any = nullptr;
  ui::label* public_multiplayer_wait_text = nullptr;
  /// The public match's terms on its waiting page.
  tile_multiplayer_settings* public_match_settings = nullptr;
  /// What the connecting page says: on the way, or that there is no server to reach.
  ui::label* connecting_status = nullptr;
  ui::label* connecting_title = nullptr;
  /// Shown on the connecting page while the game is offline.
  scene_object* connecting_spinner = nullptr;

  double _last_update_time = 0;
  std::array<std::string_view, 3> _dots_animation_list{".. ", " ..", ". ."};
  int _last_dots_animation_index = 0;

  void on_update() override;

 private:
  zu_photon& photon() const;
  void close_connection();
  void clear_passcode();
  /// Ends a wait that took too long, on a page that works, with `why` in a message.
  void give_up(std::string_view why, menu_state back_to);
  void check_limits();
  void animate_waiting_text();

  menu_state page_ = menu_state::none;
  /// Real time when the current wait began.
  double wait_started_ = 0;
};

}  // namespace kelvara
