#include "engine/core/files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/log.h"

namespace kelvara::engine {
namespace {

namespace fs = std::filesystem;

bool write_all(int file, std::span<const std::uint8_t> contents) {
  while (!contents.empty()) {
    const ssize_t written = ::write(file, contents.data(), contents.size());
    if (written < 0 && errno != EINTR) {
      return false;
    }
    contents = contents.subspan(std::max<ssize_t>(written, 0));
  }
  return true;
}

bool write_and_sync(const std::string& path, std::span<const std::uint8_t> contents) {
  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (file < 0) {
    return false;
  }
  const bool written = write_all(file, contents) && ::fsync(file) == 0;
  return ::close(file) == 0 && written;
}

// Makes a rename itself survive a power cut.
void sync_folder_of(const std::string& path) {
  const int folder = ::open(fs::path{path}.parent_path().c_str(), O_RDONLY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

}  // namespace

std::optional<bytes> read_file(const std::string& path, std::uintmax_t most_bytes) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  if (error) {
    return std::nullopt;
  }
  if (size > most_bytes) {
    log::error("{} is {} bytes, more than the {} it may hold.", path, size, most_bytes);
    return std::nullopt;
  }
  bytes contents(size);
  std::ifstream file{path, std::ios::binary};
  if (!file.read(reinterpret_cast<char*>(contents.data()), static_cast<std::streamsize>(size))) {
    return std::nullopt;
  }
  return contents;
}

bool replace_file(const std::string& path, std::span<const std::uint8_t> contents) {
  const std::string draft = path + ".partial";
  if (!write_and_sync(draft, contents) || ::rename(draft.c_str(), path.c_str()) != 0) {
    log::error("Could not write {}: {}", path, std::strerror(errno));
    ::unlink(draft.c_str());
    return false;
  }
  sync_folder_of(path);
  return true;
}

std::vector<std::string> list_folder(const std::string& path, std::string_view suffix) {
  std::vector<std::string> names;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator{path, error}) {
    std::string name = entry.path().filename();
    if (name.ends_with(suffix)) {
      names.push_back(std::move(name));
    }
  }
  std::ranges::sort(names);
  return names;
}

}  // namespace kelvara::engine
