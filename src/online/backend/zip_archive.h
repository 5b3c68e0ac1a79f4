#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/files.h"

namespace kelvara::zip_archive {

struct entry {
  std::string name;
  engine::bytes data;
};

/// What an archive from outside may hold. Every entry must have a flat name that `allowed_name`
/// accepts; a larger or fuller archive is refused whole.
struct limits {
  std::size_t max_entries = 1000;
  /// Bytes, unpacked.
  std::size_t max_entry_bytes = 4 * 1024 * 1024;
  std::size_t max_total_bytes = 16 * 1024 * 1024;
};

/// A plain file name ending in ".pb": letters, digits, '_', '-' and '.', not starting with '.'.
bool flat_save_name(const std::string& name);

/// A standard zip archive with the entries at its root, with the default compression.
std::optional<engine::bytes> write(const std::vector<entry>& entries);

/// All entries, or nothing when the archive is damaged, an entry's name is not a flat save name,
/// or a limit is passed.
std::optional<std::vector<entry>> read(const engine::bytes& archive, const limits& caps = {});

}  // namespace kelvara::zip_archive
