#include "engine/core/save_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/core/log.h"

namespace kelvara::engine {
namespace {

namespace fs = std::filesystem;

bool is_plain_name(std::string_view name) {
  constexpr std::string_view separators{"/\\\0", 3};
  if (name.empty() || name == "." || name == ".." || name.find_first_of(separators) != name.npos) {
    log::error("'{}' is not a name for a save file.", name);
    return false;
  }
  return true;
}

std::string make_scratch_folder() {
  std::string path = fs::temp_directory_path() / "kelvara-XXXXXX";
  if (::mkdtemp(path.data()) == nullptr) {
    throw std::runtime_error{fmt::format("Cannot make {}: {}.", path, std::strerror(errno))};
  }
  return path;
}

}  // namespace

save_folder::save_folder(std::string path) : path_(std::move(path)) {
  std::error_code not_made;
  fs::create_directories(path_, not_made);
  // The folder itself carries the lock, so a read-only one can be locked too.
  lock_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lock_ < 0) {
    throw std::runtime_error{fmt::format("Cannot open the save folder {}: {}.", path_,
                                         not_made ? not_made.message() : std::strerror(errno))};
  }
  if (::flock(lock_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    ::close(lock_);
    throw std::runtime_error{fmt::format(
        "Another game is using the save folder {}. Close it, or choose another folder.", path_)};
  }
}

save_folder::save_folder() : save_folder(make_scratch_folder()) {
  scratch_ = true;
}

save_folder::~save_folder() {
  ::close(lock_);
  if (scratch_) {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
}

std::string save_folder::default_path(std::string_view game_name) {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data != '\0') {
    return fs::path{data} / game_name;
  }
  const char* home = std::getenv("HOME");
  return fs::path{home != nullptr ? home : "."} / ".local/share" / game_name;
}

std::string save_folder::path_of(std::string_view name) const {
  return fmt::format("{}/{}", path_, name);
}

bool save_folder::exists(std::string_view name) const {
  return is_plain_name(name) && ::access(path_of(name).c_str(), F_OK) == 0;
}

std::optional<bytes> save_folder::read(std::string_view name) const {
  return is_plain_name(name) ? read_file(path_of(name), most_file_bytes) : std::nullopt;
}

std::vector<std::string> save_folder::list(std::string_view suffix) const {
  return list_folder(path_, suffix);
}

bool save_folder::refused(std::string_view name, std::string_view verb) const {
  if (fault_ != 0) {
    log::error("Could not {} {}: {}", verb, path_of(name), std::strerror(fault_));
  }
  return fault_ != 0;
}

bool save_folder::write(std::string_view name, std::span<const std::uint8_t> contents) {
  return is_plain_name(name) && !refused(name, "write") && replace_file(path_of(name), contents);
}

bool save_folder::rename(std::string_view from, std::string_view to) {
  if (!is_plain_name(from) || !is_plain_name(to) || refused(from, "rename")) {
    return false;
  }
  if (::rename(path_of(from).c_str(), path_of(to).c_str()) != 0) {
    log::error("Could not rename {} to {}: {}", path_of(from), to, std::strerror(errno));
    return false;
  }
  ::fsync(lock_);
  return true;
}

bool save_folder::remove(std::string_view name) {
  if (!is_plain_name(name) || refused(name, "delete")) {
    return false;
  }
  if (::unlink(path_of(name).c_str()) != 0 && errno != ENOENT) {
    log::error("Could not delete {}: {}", path_of(name), std::strerror(errno));
    return false;
  }
  ::fsync(lock_);
  return true;
}

}  // namespace kelvara::engine
