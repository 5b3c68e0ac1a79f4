/*
 * Connects to the match server, then creates or joins a room by code, and reports progress as
 * toasts. `Connect` attaches the listeners before it asks the rooms to connect; later answers
 * arrive through those listeners and become toasts or events for the owner. The room requests do
 * nothing while there is no connection.
 */
#include "online/testbed/photon_launcher.h"

#include <fmt/format.h>

#include "engine/core/world.h"
#include "framework/launch_options.h"
#include "framework/menus/zu_menu.h"
#include "framework/zu.h"
#include "saves/zu_save.h"

namespace kelvara {
namespace {

constexpr const char* connecting_message = "[MUTLIPLAYER]: Connecting.....";
constexpr const char* disconnected_message = "[MUTLIPLAYER]: Disconnected from Vantorel Network.";
constexpr const char* connected_message = "[SUCCESS]: Connected to Vantorel Network";
constexpr const char* lost_message =
    "[ERROR]: Disconnected. Please check your Internet connection.";

}  // namespace

// The overlay is looked up at each toast rather than once, so a launcher may exist before the
// overlay does; until then messages are dropped.
photon_launcher::photon_launcher()
    : toast([](std::string text, overlay_message_type type) {
        if (zu::core != nullptr && zu::core->menu != nullptr &&
            zu::core->menu->overlay != nullptr) {
          zu::core->menu->overlay->message(std::move(text), type);
        }
      }) {}

photon_launcher::~photon_launcher() {
  // The handlers capture `this`, so they must be gone before the object is.
  unbind();
}

services::room_client* photon_launcher::room() const {
  return game_rooms(rooms_override);
}

bool photon_launcher::connected() const {
  return rooms_connected(room());
}

core_data* photon_launcher::save() const {
  if (save_override != nullptr) {
    return save_override;
  }
  return zu::core != nullptr ? zu::core->save : nullptr;
}

void photon_launcher::bind(services::room_client& rooms) {
  // A second `Connect` on the same rooms would otherwise attach each handler again and show every
  // toast twice.
  if (listeners_.bound_to(rooms)) {
    return;
  }
  const auto keep = [this](auto& source, auto handler) { listeners_.keep(source, handler); };
  keep(rooms.on_connected_to_master,
       [this] { toast(connected_message, overlay_message_type::achievement); });
  keep(rooms.on_disconnected,
       [this](services::disconnect_cause) { toast(lost_message, overlay_message_type::error); });
  keep(rooms.on_join_room_failed, [this] { EVENT_join_failed.raise(); });
  keep(rooms.on_player_entered_room,
       [this](const services::room_player&) { OnPlayerEnteredRoom(); });
}

void photon_launcher::unbind() {
  listeners_.clear();
}

void photon_launcher::Connect() {
  services::room_client* rooms = room();
  if (rooms == nullptr) {
    toast(lost_message, overlay_message_type::error);
    return;
  }
  if (rooms->is_connected()) {
    return;
  }
  // Listening starts before the request, so that no answer is missed, not even one given during
  // the call.
  bind(*rooms);
  toast(connecting_message, overlay_message_type::notification);
  const core_data* data = save();
  const std::string version = data != nullptr ? fmt::format("{}", data->version_number) : "";
  if (!rooms->connect(engine::the<launch>().options.server, version)) {
    toast(lost_message, overlay_message_type::error);
  }
}

void photon_launcher::Disconnect() {
  if (!connected()) {
    return;
  }
  // Relies on `connected` being false when there are no rooms, as `room` is not checked again
  // here.
  room()->disconnect();
  toast(disconnected_message, overlay_message_type::notification);
}

void photon_launcher::JoinRoom(const std::string& code) {
  if (!connected()) {
    return;
  }
  if (const core_data* data = save()) {
    room()->set_nick_name(data->username);
  }
  if (!room()->join_room(code)) {
    // A refused request raises the same event as a failure reported later by the rooms, so
    // listeners need to handle only one.
    EVENT_join_failed.raise();
  }
}

void photon_launcher::CreateRoom(const std::string& code) {
  if (!connected()) {
    return;
  }
  if (const core_data* data = save()) {
    room()->set_nick_name(data->username);
  }
  room()->create_room(code, services::room_options{}, code);
}

void photon_launcher::OnPlayerEnteredRoom() {
  // Counts everyone in the room, this player included: two players load the match, one alone keeps
  // waiting.
  if (room()->players().size() > 1) {
    EVENT_load_match.raise();
  } else {
    EVENT_wait.raise();
  }
}

}  // namespace kelvara
