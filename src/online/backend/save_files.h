#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/files.h"
#include "online/backend/zip_archive.h"

// The flat ".pb" save files of one folder, as the cloud backup packs, restores and rolls them
// back. Names come only from the folder itself, and only flat save names are taken.
namespace kelvara::save_files {

/// Runs before each change this makes to the disk (a file written, moved or removed). Tests stop a
/// restore at any of them by throwing, as a kill at that instant would.
extern std::function<void()> before_each_change;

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

// A swap of the whole save: the old files go into an aside folder, the new ones come in, and the
// aside folder goes last. Whatever instant a kill lands on, `roll_back_swap` at the next start
// brings back exactly the old files, and may itself be cut and run again.

/// Makes the aside folder, holding `kept` (files that are not moved, such as the old core data),
/// in one rename: it never exists without the mark that only old files are in the save folder.
bool make_aside(const std::filesystem::path& aside,
                const std::vector<std::pair<std::string, engine::bytes>>& kept);
/// Moves every old file aside; from then on what the save folder holds is new.
bool set_aside(const std::filesystem::path& saves, const std::filesystem::path& aside);
/// Puts the aside files back in place of whatever a broken swap left.
bool roll_back_swap(const std::filesystem::path& saves, const std::filesystem::path& aside);
/// Removes the aside folder in one rename, so that no part of it is ever read as a swap still
/// to roll back; also what an earlier removal or making left.
void drop_aside(const std::filesystem::path& aside);
/// Whether a swap was left at this folder.
bool aside_left(const std::filesystem::path& aside);

}  // namespace kelvara::save_files
