/*
 * Looks up the shared connections record to hand out the backend connection and the match-room
 * address, where a host stored from a sign-in takes the place of the caller's server.
 */
#include "online/backend/online_backend.h"

#include "engine/core/world.h"
#include "services/connections.h"

namespace kelvara {

services::backend_service* online_backend() {
  return engine::the<services::connections>().backend.get();
}

void remember_room_host(const std::optional<std::map<std::string, std::string>>& title_data) {
  auto& links = engine::the<services::connections>();
  // Cleared before the lookup, so a sign-in without title data or without a host drops the earlier
  // account's address.
  links.room_server.clear();
  if (!title_data) {
    return;
  }
  if (const auto found = title_data->find(std::string(protocol::room_host_title_key));
      found != title_data->end()) {
    links.room_server = found->second;
  }
}

std::string room_server(const std::string& server) {
  const auto& links = engine::the<services::connections>();
  return links.room_server.empty() ? server : links.room_server;
}

}  // namespace kelvara
