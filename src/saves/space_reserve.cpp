#include "saves/space_reserve.h"

#include <filesystem>
#include <system_error>

#include "engine/core/files.h"
#include "engine/core/save_folder.h"
#include "engine/core/world.h"

namespace kelvara::space_reserve {
namespace {

std::string path() {
  return engine::the<engine::save_folder>().path_of(file_name);
}

}  // namespace

// Written straight to the disk, not as a change of the save: it holds nothing, and must be made
// and given up even when no change can be saved.
bool ensure() {
  std::error_code error;
  if (std::filesystem::file_size(path(), error) == bytes_kept && !error) {
    return true;
  }
  const engine::bytes zeros(bytes_kept, 0);
  return engine::replace_file(path(), zeros);
}

void release() {
  std::error_code ignored;
  std::filesystem::remove(path(), ignored);
}

}  // namespace kelvara::space_reserve
