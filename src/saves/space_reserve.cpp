#include "saves/space_reserve.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/core/save_folder.h"
#include "engine/core/world.h"

namespace kelvara::space_reserve {
namespace {

std::string path() {
  return engine::the<engine::save_folder>().path_of(file_name);
}

/// Zeros on the disk itself, not only promised: a filesystem that counts lazily fails here, not
/// when the room is needed.
bool write_zeros(int file) {
  static const std::vector<char> zeros(64U << 10U, 0);
  for (std::uintmax_t left = bytes_kept; left > 0;) {
    const auto chunk = static_cast<std::size_t>(std::min<std::uintmax_t>(left, zeros.size()));
    const ssize_t written = ::write(file, zeros.data(), chunk);
    if (written <= 0) {
      return false;
    }
    left -= static_cast<std::uintmax_t>(written);
  }
  return ::fsync(file) == 0;
}

}  // namespace

// Written straight to the disk, not as a change of the save: it holds nothing, and must be made
// and given up even when no change can be saved. A disk without the room is no fault of the game's
// (the player is told by whoever needs the room), so it is only a warning.
bool ensure() {
  const std::string kept = path();
  std::error_code error;
  if (std::filesystem::file_size(kept, error) == bytes_kept && !error) {
    return true;
  }
  const std::string draft = kept + ".partial";
  const int file = ::open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const bool made = file >= 0 && write_zeros(file);
  const int why = errno;
  if (file >= 0) {
    ::close(file);
  }
  if (!made || ::rename(draft.c_str(), kept.c_str()) != 0) {
    engine::log::warning("No room is kept for the next race's result: {}", std::strerror(why));
    ::unlink(draft.c_str());
    return false;
  }
  return true;
}

void release() {
  std::error_code ignored;
  std::filesystem::remove(path(), ignored);
}

}  // namespace kelvara::space_reserve
