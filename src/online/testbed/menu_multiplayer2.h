#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/prelude.h"
#include "online/testbed/testbed_keys.h"
#include "services/rooms/room_client.h"

namespace kelvara {

class menu_multiplayer2;
class photon_launcher2;

/// One row of the test lobby's room list: the room's name on a button that joins it.
class zu_room_item_ui : public component {
 public:
  ui::button* btn_ref = nullptr;
  ui::label* lbl_room_name = nullptr;
  services::room_info raw_info;

  /// Set by the menu that made the row, for a row made outside the test scene.
  menu_multiplayer2* menu = nullptr;

  void on_create() override;
};

/// The test scene's lobby menu: host or join, a public room list, or a private room by code.
class menu_multiplayer2 : public component {
 public:
  static constexpr float hide_delay_seconds = 2;

  MULTIPLAYER_MODE multiplayer_mode = MULTIPLAYER_MODE::PUBLIC;
  ui::label* lbl_player_name = nullptr;
  ui::label* lbl_player_opponent_name = nullptr;
  ui::label* lbl_status = nullptr;
  ui::label* lbl_host_passcode_value = nullptr;
  ui::input_field* input_join_passcode_value = nullptr;

  scene_object* menu_status = nullptr;
  scene_object* menu_host_or_join = nullptr;
  scene_object* menu_hosting_private = nullptr;
  scene_object* menu_room_list = nullptr;
  scene_object* menu_join_private_room = nullptr;
  /// The parent of the room rows.
  scene_object* room_list_target_GO = nullptr;
  /// Makes one row under the parent; it must carry a `zu_room_item_ui`.
  std::function<zu_room_item_ui&(scene_object& parent)> row_template;

  std::string join_target_name;
  std::map<std::string, zu_room_item_ui*> room_list;
  bool cancel_hide = false;

  photon_launcher2* launcher = nullptr;
  MENU_MULTIPLAYER_STATE state = MENU_MULTIPLAYER_STATE::NONE;

  /// Listens to the launcher. Once, after `launcher` is set.
  void bind();

  void switch_menu(MENU_MULTIPLAYER_STATE next, const std::string& status = {});
  void show(MULTIPLAYER_MODE mode);
  void show_private() { show(MULTIPLAYER_MODE::PRIVATE); }
  void show_public() { show(MULTIPLAYER_MODE::PUBLIC); }
  void hide();

  void toggle_host_start();
  void toggle_select_room();
  void join_room(const std::string& name);
  void join_private_room();

  void on_connected_to_master();
  void on_joined_room(bool is_master_client);
  void on_player_entered();
  void on_disconnected();
  /// A room could not be made or joined: back to the choice, on the same connection.
  void on_room_failed();
  void on_room_list_update(const std::vector<services::room_info>& rooms);

 private:
  routine hide_later();
  void remove_rows();
  void set_hidden();
};

}  // namespace kelvara
