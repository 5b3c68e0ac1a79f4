#pragma once

#include <memory>

#include "engine/core/system.h"
#include "services/backend/backend_service.h"
#include "services/backend/http_backend.h"
#include "services/rooms/room_client.h"

namespace kelvara::services {

/// The game's connections beyond the device, polled at the start of every frame. Either may be
/// missing: the game then plays offline, and every online call says so.
struct connections : engine::system {
  /// "HOST:PORT", or empty.
  std::string server;
  /// "HOST:PORT" of the match rooms when the backend sends the players to rooms of their own;
  /// empty while the rooms are at `server`.
  std::string room_server;
  std::unique_ptr<backend_service> backend;
  std::unique_ptr<room_client> rooms;

  void begin_frame() override {
    if (backend) {
      backend->poll();
    }
    if (rooms) {
      rooms->poll();
    }
  }

  /// Something is on its way: a player waits for it in real time.
  bool busy() const {
    return (backend && backend->pending() > 0) || (rooms && rooms->is_connected());
  }
};

/// Points `target` at the server at "HOST:PORT": its backend over HTTP and its match rooms. An
/// empty `server` leaves the game offline.
void make_connections(connections& target, const std::string& server,
                      http_backend_options options = {});

}  // namespace kelvara::services
