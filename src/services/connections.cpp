/*
 * Swaps a set of connections over to another server, dropping the old clients first.
 */
#include "services/connections.h"

#include "services/rooms/enet_room_client.h"

namespace kelvara::services {

void make_connections(connections& target, const std::string& server,
                      http_backend_options options) {
  target.server = server;
  target.room_server.clear();
  // Calls still out on the old backend are dropped and their replies do not run.
  target.backend.reset();
  target.rooms.reset();
  if (!server.empty()) {
    target.backend = std::make_unique<http_backend>(server, std::move(options));
    target.rooms = make_enet_room_client();
  }
}

}  // namespace kelvara::services
