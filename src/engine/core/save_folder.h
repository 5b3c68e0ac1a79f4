#pragma once

#include "engine/core/files.h"
#include "engine/core/system.h"

namespace kelvara::engine {

/// The folder that holds the player's files, locked against a second game for as long as it is
/// open. Files are named by plain names; anything that could lead out of the folder is refused.
class save_folder : public system {
 public:
  /// Makes the folder if need be. Throws, with a message for the player, when it cannot be opened
  /// or is in use.
  explicit save_folder(std::string path);
  /// A scratch folder that is removed afterwards.
  save_folder();
  ~save_folder() override;

  /// The game's folder within the user's data folder.
  static std::string default_path(std::string_view game_name);

  const std::string& path() const { return path_; }
  std::string path_of(std::string_view name) const;

  /// No save file of the game comes near this; a larger one is damage, and is not read.
  static constexpr std::uintmax_t most_file_bytes = 4U << 20U;

  bool exists(std::string_view name) const;
  /// Nothing for a missing file, or one larger than `most_file_bytes`.
  std::optional<bytes> read(std::string_view name) const;
  std::vector<std::string> list(std::string_view suffix = {}) const;

  /// Each is atomic, and logs why it failed. Removing a file that is not there succeeds.
  [[nodiscard]] bool write(std::string_view name, std::span<const std::uint8_t> contents);
  [[nodiscard]] bool rename(std::string_view from, std::string_view to);
  [[nodiscard]] bool remove(std::string_view name);

  /// Makes every later write, rename and removal fail with this errno, as a full disk (ENOSPC) or
  /// a read-only one (EROFS) would; 0 ends it. Tests use it where the disk itself cannot be made
  /// to fail.
  void simulate_fault(int error_number) { fault_ = error_number; }

 private:
  bool refused(std::string_view name, std::string_view verb) const;

  std::string path_;
  int lock_ = -1;
  bool scratch_ = false;
  int fault_ = 0;
};

}  // namespace kelvara::engine
