#pragma once

#include <string>

#include "engine/core/files.h"

namespace kelvara {

/// The test scene's own save: a made-up racer, nothing written to disk.
struct zu_save_fake {
  /// Bytes in a made-up boat file: the size of a real one, for realistic property traffic.
  static constexpr std::size_t boat_file_size = 23'040;
  static constexpr const char* boat_file_alphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

  std::string version_number;
  std::string username;

  /// Sets the version and a random name "KELVARA 0000" to "KELVARA 9999".
  void load();
  /// A fresh file of random letters and digits each call.
  engine::bytes get_boat_file() const;
};

}  // namespace kelvara
