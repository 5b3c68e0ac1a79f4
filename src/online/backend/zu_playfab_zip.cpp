// The archive operations of the backend client: a folder's save files into one archive and back,
// and the one-file archives of the boat show.
#include "online/backend/save_files.h"
#include "online/backend/zip_archive.h"
#include "online/backend/zu_playfab.h"

namespace kelvara {

namespace fs = std::filesystem;

// Gathers every matching file in memory before it writes anything, so the archive is made only
// from a full set. The pattern is cut to its suffix and compared literally: "*.pb" takes names
// that end in ".pb", and a second "*" would count as a plain character.
bool zu_playfab::zip_directory(const std::string& path, const std::string& search_pattern,
                               const std::string& zip_full_name) {
  // Only "*<suffix>" patterns are needed: the backup takes every "*.pb".
  const std::string suffix = search_pattern.starts_with("*") ? search_pattern.substr(1) : "";
  std::vector<zip_archive::entry> entries;
  for (const fs::path& file : save_files::in(path)) {
    if (!file.filename().string().ends_with(suffix)) {
      continue;
    }
    auto data = save_files::read(file);
    // One unreadable file ends the whole call before zip_full_name is touched, rather than leaving
    // a save out unnoticed.
    if (!data) {
      log::error("Zip: zu_mobile: cannot read {}", file.filename().string());
      return false;
    }
    // Entries carry the bare file name, without the folder, so unzip_directory can put them
    // straight under whatever path it is given.
    entries.push_back({file.filename().string(), std::move(*data)});
  }
  auto archive = zip_archive::write(entries);
  if (!archive || !save_files::write(zip_full_name, *archive)) {
    log::error("Zip: zu_mobile: cannot write {}", fs::path(zip_full_name).filename().string());
    return false;
  }
  return true;
}

bool zu_playfab::unzip_directory(const std::string& unzip_path, const std::string& zip_full_name) {
  const auto archive = save_files::read(zip_full_name);
  const auto entries =
      archive ? zip_archive::read(*archive, save_files::backup_limits()) : std::nullopt;
  // Both checks come before the folder is made: an archive that is missing, breaks the backup
  // limits or holds no save changes nothing on disk.
  if (!entries || !save_files::holds_a_save(*entries)) {
    log::error("Zip: zu_mobile: {} is no readable save archive",
               fs::path(zip_full_name).filename().string());
    return false;
  }
  std::error_code error;
  // With an error_code this overload reports a failure instead of throwing; the loop looks at it
  // before its first write.
  fs::create_directories(unzip_path, error);
  for (const auto& item : *entries) {
    if (error || !save_files::write(fs::path(unzip_path) / item.name, item.data)) {
      log::error("Zip: zu_mobile: cannot extract {}", item.name);
      return false;
    }
  }
  return true;
}

std::optional<engine::bytes> zu_playfab::zip_in_memory(const std::string& zip_entry_file_name,
                                                       const engine::bytes& data) {
  return zip_archive::write({{zip_entry_file_name, data}});
}

std::optional<engine::bytes> zu_playfab::unzip_in_memory(const std::string& zip_entry_file_name,
                                                         const engine::bytes& compressed,
                                                         std::size_t max_bytes) {
  // With a single entry allowed, the entry cap and the total cap are the same number.
  const auto entries = zip_archive::read(
      compressed, {.max_entries = 1, .max_entry_bytes = max_bytes, .max_total_bytes = max_bytes});
  if (!entries) {
    return std::nullopt;
  }
  for (const auto& item : *entries) {
    // The name must match exactly; another name gives nothing, just as an unreadable archive does.
    if (item.name == zip_entry_file_name) {
      return item.data;
    }
  }
  return std::nullopt;
}

}  // namespace kelvara
