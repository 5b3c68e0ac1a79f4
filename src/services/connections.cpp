#include "services/connections.h"

namespace kelvara::services {

void make_connections(connections& target, const std::string& server,
                      http_backend_options options) {
  target.server = server;
  target.backend.reset();
  if (!server.empty()) {
    target.backend = std::make_unique<http_backend>(server, std::move(options));
  }
}

}  // namespace kelvara::services
