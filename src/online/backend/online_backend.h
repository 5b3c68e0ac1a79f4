#pragma once

#include <map>
#include <optional>
#include <string>

#include "services/backend/backend_service.h"

namespace kelvara {

/// The connection to the game's server; null while the game plays offline.
services::backend_service* online_backend();

/// Keeps where the sign-in's title data says the match rooms are, if it names a host.
void remember_room_host(const std::optional<std::map<std::string, std::string>>& title_data);
/// "HOST:PORT" of the match rooms: the host the backend named, else the game's own server.
std::string room_server(const std::string& server);

}  // namespace kelvara
