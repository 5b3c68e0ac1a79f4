#pragma once

#include <string>

#include "engine/core/system.h"

namespace kelvara {

/// What the command line asked for; reached through `engine::the<launch>().options`.
struct launch_options {
  /// Empty for a scratch folder that is thrown away afterwards.
  std::string save_dir;
  /// "HOST:PORT"; empty to play offline.
  std::string server;
  /// Reach the server's HTTP over TLS, checking its certificate.
  bool server_tls = false;
  /// The only authority trusted for that certificate; empty for the system's own.
  std::string server_ca;
  /// Turns on the engine-failure keys and the network test scene.
  bool developer = false;
};

struct launch : engine::system {
  launch_options options;
};

}  // namespace kelvara
