/*
 * Runs the lobby pages of the test scene as a small state machine in which at most one page is
 * visible. Buttons switch to a status page and then ask the launcher to create or join a room; the
 * launcher's events, connected in `bind`, move the menu onward, back to the choice, or out of
 * sight. `cancel_hide` keeps the menu open between `show` and the moment a match can begin or the
 * connection is lost. The room rows are kept by room name and follow the launcher's list updates.
 */
#include "online/testbed/menu_multiplayer2.h"

#include "engine/core/world.h"
#include "engine/ui/ui.h"
#include "online/testbed/photon_launcher2.h"
#include "online/testbed/zu_fake.h"

namespace kelvara {
namespace {

/// A GUID's text form begins with eight hex digits; a private code is those.
constexpr int passcode_length = 8;

std::string new_passcode() {
  constexpr std::string_view hex_digits = "0123456789abcdef";
  std::string code;
  for (int i = 0; i < passcode_length; ++i) {
    code += hex_digits[static_cast<std::size_t>(engine::random().range(0, 16))];
  }
  return code;
}

}  // namespace

void zu_room_item_ui::on_create() {
  if (btn_ref == nullptr) {
    return;
  }
  btn_ref->on_tap([this] {
    // The test scene's menu takes precedence whenever `zu_fake::core` exists, even if its pointer
    // is null, in which case the tap does nothing. The row's own `menu` serves only without that
    // core.
    menu_multiplayer2* target = zu_fake::core != nullptr ? zu_fake::core->menu_multiplayer : menu;
    if (target != nullptr) {
      target->join_room(raw_info.name);
    }
  });
}

void menu_multiplayer2::bind() {
  launcher->EVENT_connected_to_master.listen([this] { on_connected_to_master(); });
  launcher->EVENT_joined_room.listen([this](bool master) { on_joined_room(master); });
  launcher->EVENT_player_entered.listen([this] { on_player_entered(); });
  launcher->EVENT_disconnected.listen([this] { on_disconnected(); });
  // A failed join and a failed creation share one handler, because both lead back to the same
  // page.
  launcher->EVENT_join_failed.listen([this] { on_room_failed(); });
  launcher->EVENT_create_failed.listen([this] { on_room_failed(); });
  launcher->EVENT_room_list_update.listen(
      [this](const std::vector<services::room_info>& rooms) { on_room_list_update(rooms); });
}

void menu_multiplayer2::switch_menu(MENU_MULTIPLAYER_STATE next, const std::string& status) {
  using enum MENU_MULTIPLAYER_STATE;
  object().set_active(true);
  state = next;
  const std::array<std::pair<scene_object*, MENU_MULTIPLAYER_STATE>, 5> pages{{
      {menu_status, STATUS},
      {menu_host_or_join, HOST_OR_JOIN},
      {menu_hosting_private, HOST_WAITING_FOR_PLAYER},
      {menu_room_list, SELECT_ROOM},
      {menu_join_private_room, JOIN_PRIVATE_ROOM},
  }};
  // Each page is compared with the new state, so opening one closes the others. `NONE` matches no
  // page and closes all five.
  for (const auto& [page, page_state] : pages) {
    if (page != nullptr) {
      page->set_active(page_state == next);
    }
  }
  if (next == STATUS && lbl_status != nullptr) {
    lbl_status->set_text(status);
  }
}

void menu_multiplayer2::show(MULTIPLAYER_MODE mode) {
  multiplayer_mode = mode;
  remove_rows();
  // From here `hide` has no effect until an opponent is present or the connection drops.
  cancel_hide = true;
  if (launcher != nullptr && launcher->connected()) {
    switch_menu(MENU_MULTIPLAYER_STATE::HOST_OR_JOIN);
  } else {
    switch_menu(MENU_MULTIPLAYER_STATE::STATUS, "Connecting...");
  }
}

void menu_multiplayer2::hide() {
  if (!cancel_hide) {
    set_hidden();
  }
}

void menu_multiplayer2::set_hidden() {
  // The order matters: `switch_menu` activates the object even for `NONE`, so it has to be
  // switched off afterwards.
  switch_menu(MENU_MULTIPLAYER_STATE::NONE);
  object().set_active(false);
}

void menu_multiplayer2::toggle_host_start() {
  std::string code;
  if (multiplayer_mode == MULTIPLAYER_MODE::PRIVATE) {
    // A public game leaves the code empty, which the launcher turns into a visible room. A private
    // code is passed on as the room's name and keeps the room out of the list.
    code = new_passcode();
  }
  if (lbl_host_passcode_value != nullptr) {
    lbl_host_passcode_value->set_text(code);
  }
  // The status first: a refusal answers at once, and its page must not be covered.
  switch_menu(MENU_MULTIPLAYER_STATE::STATUS, "Creating room...");
  if (launcher != nullptr) {
    launcher->create_room(code);
  }
}

void menu_multiplayer2::toggle_select_room() {
  switch_menu(multiplayer_mode == MULTIPLAYER_MODE::PRIVATE
                  ? MENU_MULTIPLAYER_STATE::JOIN_PRIVATE_ROOM
                  : MENU_MULTIPLAYER_STATE::SELECT_ROOM);
}

void menu_multiplayer2::join_room(const std::string& name) {
  // In private mode a room is reached only by typing its code, so a tap on a row leads to the code
  // page instead.
  if (multiplayer_mode == MULTIPLAYER_MODE::PRIVATE) {
    switch_menu(MENU_MULTIPLAYER_STATE::JOIN_PRIVATE_ROOM);
    return;
  }
  join_target_name = name;
  switch_menu(MENU_MULTIPLAYER_STATE::STATUS, "Joining room...");
  if (launcher != nullptr) {
    launcher->join_room(name);
  }
}

void menu_multiplayer2::join_private_room() {
  const std::string code =
      input_join_passcode_value != nullptr ? input_join_passcode_value->text() : std::string{};
  join_target_name = code;
  // Shown before the call, because a refused join raises the failure event from inside
  // `join_room`, and its page has to be the last one set.
  switch_menu(MENU_MULTIPLAYER_STATE::STATUS, "Joining room...");
  if (launcher != nullptr) {
    launcher->join_room(code);
  }
}

void menu_multiplayer2::on_connected_to_master() {
  switch_menu(MENU_MULTIPLAYER_STATE::HOST_OR_JOIN);
}

void menu_multiplayer2::on_joined_room(bool is_master_client) {
  // A client that is not the master has joined someone else's room, so the opponent is already
  // there and the menu can close. The master stays and waits for `on_player_entered`.
  if (!is_master_client) {
    cancel_hide = false;
    set_hidden();
  } else if (multiplayer_mode == MULTIPLAYER_MODE::PUBLIC) {
    switch_menu(MENU_MULTIPLAYER_STATE::STATUS, "Waiting for Opponent...");
  } else {
    switch_menu(MENU_MULTIPLAYER_STATE::HOST_WAITING_FOR_PLAYER);
  }
}

void menu_multiplayer2::on_player_entered() {
  cancel_hide = false;
  set_hidden();
}

void menu_multiplayer2::on_room_failed() {
  switch_menu(MENU_MULTIPLAYER_STATE::HOST_OR_JOIN);
}

void menu_multiplayer2::on_disconnected() {
  remove_rows();
  switch_menu(MENU_MULTIPLAYER_STATE::STATUS, "Disconnected.");
  cancel_hide = false;
  // `switch_menu` has just activated this object, so a false answer here means that something
  // above it in the hierarchy is switched off.
  if (object().active_in_hierarchy()) {
    start(hide_later());
  } else {
    // The scene is already closed: nobody reads the status.
    set_hidden();
  }
}

routine menu_multiplayer2::hide_later() {
  co_await real_seconds(hide_delay_seconds);
  set_hidden();
}

// Treats the list as a set of changes: rooms that it doesn't mention keep their rows, and removing
// a room that has no row does nothing.
void menu_multiplayer2::on_room_list_update(const std::vector<services::room_info>& rooms) {
  for (const services::room_info& info : rooms) {
    const auto found = room_list.find(info.name);
    if (info.removed_from_list) {
      if (found != room_list.end()) {
        // The row is destroyed through the iterator first, because erasing the entry invalidates
        // it.
        found->second->object().destroy();
        room_list.erase(found);
      }
      continue;
    }
    // A room that already has a row is left as it is, so repeated updates don't produce
    // duplicates.
    if (found != room_list.end() || !row_template || room_list_target_GO == nullptr) {
      continue;
    }
    zu_room_item_ui& row = row_template(*room_list_target_GO);
    row.raw_info = info;
    row.menu = this;
    if (row.lbl_room_name != nullptr) {
      row.lbl_room_name->set_text(info.name);
    }
    room_list[info.name] = &row;
  }
}

void menu_multiplayer2::remove_rows() {
  for (const auto& [name, row] : room_list) {
    row->object().destroy();
  }
  room_list.clear();
}

}  // namespace kelvara
