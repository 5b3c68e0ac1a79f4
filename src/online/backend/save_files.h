#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/files.h"
#include "online/backend/zip_archive.h"

// The flat ".pb" save files of one folder, as the cloud backup packs, restores and rolls them
// back. Names come only from the folder itself, and only flat save names are taken.
namespace kelvara::save_files {

/// The flat ".pb" files directly inside `path`, in name order.
std::vector<std::filesystem::path> in(const std::filesystem::path& path);

std::optional<engine::bytes> read(const std::filesystem::path& path);
bool write(const std::filesystem::path& path, const engine::bytes& data);

/// What a restored save needs: a boat or the core backup among its entries.
bool holds_a_save(const std::vector<zip_archive::entry>& entries);
/// The caps on a backup archive that is read.
zip_archive::limits backup_limits();

/// Every ".pb" of `from` into `to`, replacing; false at the first failure.
bool move_every(const std::filesystem::path& from, const std::filesystem::path& to);
bool remove_every(const std::filesystem::path& path);
/// Puts the aside files back in place of whatever a broken swap left.
bool roll_back_swap(const std::filesystem::path& saves, const std::filesystem::path& aside);

}  // namespace kelvara::save_files
