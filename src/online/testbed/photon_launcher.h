#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/messages/overlay.h"
#include "framework/prelude.h"
#include "online/rooms/room_listeners.h"

namespace kelvara {

struct core_data;

/// The first connection component of the network tests, kept beside `photon_launcher2` though no
/// scene uses it: it tells the player what happens through the overlay's toasts instead of the
/// log, and meets the other player in a room named by a shared code.
class photon_launcher : public component {
 public:
  static constexpr std::uint8_t maxPlayersPerRoom = 2;

  event<> EVENT_join_failed;
  event<> EVENT_load_match;
  event<> EVENT_wait;

  /// The rooms to use instead of the game's connection, when set.
  services::room_client* rooms_override = nullptr;
  /// The save to use instead of the game's, when set: its name and version go to the rooms.
  core_data* save_override = nullptr;
  /// Shows a toast; the game's overlay unless replaced.
  std::function<void(std::string, overlay_message_type)> toast;

  photon_launcher();
  ~photon_launcher() override;

  void Connect();
  void Disconnect();
  /// Joins the room named `code`.
  void JoinRoom(const std::string& code);
  /// Makes the room named `code`, with the rooms' default options, in the lobby of that name.
  void CreateRoom(const std::string& code);

  /// The rooms: the override, else the game's connection; null offline.
  services::room_client* room() const;
  bool connected() const;

 private:
  core_data* save() const;
  void bind(services::room_client& rooms);
  void unbind();
  void OnPlayerEnteredRoom();

  room_listeners listeners_;
};

}  // namespace kelvara
