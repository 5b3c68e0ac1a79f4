/*
 * Turns asset names into paths under one folder, and reads, lists and parses the files there.
 * Every lookup goes through `path_of`, which finds the folder on first use and keeps it for the
 * rest of the run.
 */
#include "engine/core/assets.h"

#include <cstdlib>
#include <filesystem>

#include <fmt/core.h>

namespace kelvara::engine::assets {
namespace {

namespace fs = std::filesystem;

// An installed tree has bin/ beside share/; a build tree lies somewhere inside the source tree.
fs::path find_folder() {
  if (const char* chosen = std::getenv("KELVARA_ASSETS")) {
    // Taken as it stands, without looking for `data` inside.
    return chosen;
  }
  const fs::path program_folder = fs::read_symlink("/proc/self/exe").parent_path();
  // From /usr/bin this tries /usr/bin and then /usr, where share/kelvara is found; the root itself
  // has no relative path and ends the climb.
  for (fs::path above = program_folder; above.has_relative_path(); above = above.parent_path()) {
    for (const char* place : {"share/kelvara", "assets"}) {
      // With an error code to fill, a folder that cannot be examined counts as absent instead of
      // throwing.
      std::error_code unreadable;
      if (fs::is_directory(above / place / "data", unreadable)) {
        return above / place;
      }
    }
  }
  throw data_error{
      fmt::format("The game's assets were not found near {}.", program_folder.c_str())};
}

}  // namespace

std::string path_of(std::string_view name) {
  static const std::string folder = find_folder();
  return fmt::format("{}/{}", folder, name);
}

bool exists(std::string_view name) {
  std::error_code unreadable;
  return fs::exists(path_of(name), unreadable);
}

std::optional<bytes> read(std::string_view name) {
  return read_file(path_of(name));
}

std::vector<std::string> list(std::string_view folder, std::string_view extension) {
  std::vector<std::string> names = list_folder(path_of(folder), extension);
  for (std::string& name : names) {
    // With ".glb", "runabout.glb" is cut from 12 characters to 8, leaving "runabout".
    name.resize(name.size() - extension.size());
  }
  std::ranges::sort(names);
  return names;
}

data_node load_json(std::string_view name) {
  const auto contents = read(name);
  if (!contents) {
    throw data_error{fmt::format("{} is missing or cannot be read", path_of(name))};
  }
  return data_node::parse(to_text(*contents), std::string{name});
}

}  // namespace kelvara::engine::assets
