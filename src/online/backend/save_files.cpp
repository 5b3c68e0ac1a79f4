/*
 * Reads, writes and moves the flat save files of one folder, and swaps a whole save so that an
 * interrupted swap can be undone. A swap runs `make_aside`, then `set_aside`, then the caller's
 * new files, then `drop_aside`. The state lives on disk only: the aside folder means a swap is
 * open, and the mark inside it means the save folder still holds old files only. `roll_back_swap`
 * chooses its steps from that mark.
 */
#include "online/backend/save_files.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "engine/core/log.h"

namespace kelvara::save_files {

namespace fs = std::filesystem;

std::function<void()> before_each_change;

namespace {

void changing() {
  if (before_each_change) {
    before_each_change();
  }
}

/// In the aside folder while the save folder holds only old files, none of the new ones yet.
constexpr const char* old_files_only = "old_files_only";

// A sibling of the aside folder: "x" is built as "x.making" and deleted as "x.gone", so
// `aside_left` sees neither half-finished state.
fs::path being_made(const fs::path& aside) {
  return fs::path(aside).concat(".making");
}

fs::path dropped(const fs::path& aside) {
  return fs::path(aside).concat(".gone");
}

}  // namespace

std::vector<fs::path> in(const fs::path& path) {
  std::vector<fs::path> found;
  std::error_code error;
  for (const auto& item : fs::directory_iterator(path, error)) {
    if (item.is_regular_file(error) && zip_archive::flat_save_name(item.path().filename())) {
      found.push_back(item.path());
    }
  }
  // Directory order is unspecified, so sorting keeps the result stable. A folder that cannot be
  // opened gives an empty list, the same as an empty folder.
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
  changing();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  // Closing flushes the buffer, so a disk error that shows up only then is still seen by the check
  // below.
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
  // The list is complete before the first rename, so moving files does not disturb the walk. The
  // mark has no ".pb" ending and therefore stays where it is.
  for (const fs::path& file : in(from)) {
    changing();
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
    changing();
    fs::remove(file, error);
    if (error) {
      return false;
    }
  }
  return true;
}

bool make_aside(const fs::path& aside,
                const std::vector<std::pair<std::string, engine::bytes>>& kept) {
  const fs::path making = being_made(aside);
  std::error_code error;
  changing();
  // A making folder left by a cut run may hold files of another swap, which must not end up among
  // `kept`.
  fs::remove_all(making, error);
  changing();
  fs::create_directories(making, error);
  if (error || !write(making / old_files_only, {})) {
    return false;
  }
  for (const auto& [name, data] : kept) {
    if (!write(making / name, data)) {
      return false;
    }
  }
  changing();
  // Until this rename the folder has its temporary name, so a cut during the writes above leaves
  // nothing that counts as an open swap.
  fs::rename(making, aside, error);
  return !error;
}

bool set_aside(const fs::path& saves, const fs::path& aside) {
  if (!move_every(saves, aside)) {
    return false;
  }
  std::error_code error;
  changing();
  // The mark goes only after the last file has moved. If a cut leaves a.pb aside and b.pb in
  // place, the mark is still there, so the rollback returns a.pb and does not delete b.pb.
  fs::remove(aside / old_files_only, error);
  return !error;
}

bool roll_back_swap(const fs::path& saves, const fs::path& aside) {
  // Without the mark every old file is aside, so any save file in the folder is a new one. Once
  // they are gone the mark goes back, and a rollback cut while moving the old files back in
  // carries on from there at the next start.
  std::error_code error;
  if (!fs::exists(aside / old_files_only, error)) {
    if (!remove_every(saves) || !write(aside / old_files_only, {})) {
      return false;
    }
  }
  // The aside folder and its mark remain afterwards. Another run then finds nothing to move and
  // succeeds, until `drop_aside` ends the swap.
  return move_every(aside, saves);
}

void drop_aside(const fs::path& aside) {
  const fs::path gone = dropped(aside);
  std::error_code error;
  changing();
  fs::remove_all(being_made(aside), error);
  if (fs::exists(aside, error)) {
    changing();
    // A rename onto a folder that is not empty fails, so the remains of an earlier removal go
    // first.
    fs::remove_all(gone, error);
    changing();
    fs::rename(aside, gone, error);
  }
  changing();
  fs::remove_all(gone, error);
}

bool aside_left(const fs::path& aside) {
  std::error_code error;
  return fs::is_directory(aside, error);
}

}  // namespace kelvara::save_files
