#include "online/backend/save_files.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "engine/core/log.h"

namespace kelvara::save_files {

namespace fs = std::filesystem;

std::vector<fs::path> in(const fs::path& path) {
  std::vector<fs::path> found;
  std::error_code error;
  for (const auto& item : fs::directory_iterator(path, error)) {
    if (item.is_regular_file(error) && zip_archive::flat_save_name(item.path().filename())) {
      found.push_back(item.path());
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::optional<engine::bytes> read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    return std::nullopt;
  }
  engine::bytes data{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (file.bad()) {
    return std::nullopt;
  }
  return data;
}

bool write(const fs::path& path, const engine::bytes& data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  out.close();
  return !out.fail();
}

bool holds_a_save(const std::vector<zip_archive::entry>& entries) {
  return std::any_of(entries.begin(), entries.end(), [](const zip_archive::entry& item) {
    return item.name == "backup.pb" || item.name.starts_with("boat_");
  });
}

zip_archive::limits backup_limits() {
  return {
      .max_entries = 2000, .max_entry_bytes = 4 * 1024 * 1024, .max_total_bytes = 32 * 1024 * 1024};
}

bool move_every(const fs::path& from, const fs::path& to) {
  std::error_code error;
  for (const fs::path& file : in(from)) {
    fs::rename(file, to / file.filename(), error);
    if (error) {
      engine::log::error("PlayFab: cannot move {}: {}", file.filename().string(), error.message());
      return false;
    }
  }
  return true;
}

bool remove_every(const fs::path& path) {
  std::error_code error;
  for (const fs::path& file : in(path)) {
    fs::remove(file, error);
    if (error) {
      return false;
    }
  }
  return true;
}

bool roll_back_swap(const fs::path& saves, const fs::path& aside) {
  return remove_every(saves) && move_every(aside, saves);
}

}  // namespace kelvara::save_files
