/*
 * Keeps the journal, the achievements and the cloud backup as separate files in the save folder.
 * Lists are encoded whole on each save and decoded whole on load, where an unreadable file is
 * moved aside before an empty list takes its place. The backup carries only the core data, and is
 * written, read and removed in separate calls.
 */
#include "engine/core/save_folder.h"
#include "engine/core/world.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/overlay.h"
#include "framework/zu.h"
#include "saves/set_aside.h"
#include "saves/zu_save.h"

namespace kelvara {
namespace {

constexpr std::string_view backup_file = "backup.pb";
constexpr std::string_view journal_file = "logs.pb";
constexpr std::string_view achievements_file = "ach.pb";

engine::save_folder& folder() {
  return engine::the<engine::save_folder>();
}

/// A missing file is an empty list. So is a damaged one, which is set aside and told, so that the
/// next save does not replace it.
template <typename Item>
std::vector<Item> load_list(zu_save& save, std::string_view file, std::string_view what,
                            std::optional<std::vector<Item>> (*decode)(byte_view)) {
  // Checked first, so that a first start is not taken for a damaged file.
  if (!folder().exists(file)) {
    return {};
  }
  // A file that exists but yields no bytes goes to the decoder as empty input, and the decoder
  // decides whether that is a valid list.
  if (auto items = decode(folder().read(file).value_or(bytes{}))) {
    return std::move(*items);
  }
  // The notice is given only when the file really was set aside, because it names the copy. The
  // list comes back empty either way.
  if (const auto kept = set_aside_damaged(folder(), file)) {
    log::error("{} cannot be read and is kept aside as {}.", folder().path_of(file), *kept);
    save.tell(fmt::format(
        "Your {} could not be read. The file is kept as {}, and a new one is begun.", what, *kept));
  }
  return {};
}

}  // namespace

bool zu_save::MOBILE_write_backup() {
  return folder().write(backup_file, encode_backup(*this));
}

bool zu_save::MOBILE_load_backup() {
  const auto restored = decode_backup(folder().read(backup_file).value_or(bytes{}));
  if (restored) {
    // Replaces the core data part alone; the journal, the achievements and the pending notices
    // stay. The new values are in memory only until the next save_core_data().
    core_data::operator=(*restored);
  }
  return restored.has_value();
}

void zu_save::MOBILE_delete_backup() {
  if (!folder().remove(backup_file)) {
    log::warning("MOBILE_delete_backup DNE");
  }
}

void zu_save::MOBILE_cloud_upload_success(engine::date_time timestamp) {
  // Set before the save below, so that the time of the backup is stored with it.
  timestamp_cloud = timestamp;
  zu::core->menu->overlay->message("[SUCCESS]: Your cloud save has been updated.");
  save_core_data();
}

bool zu_save::save_logs() {
  // Shares its failure flag with the core data and the achievements: after one failed save the
  // player is not told again until a save of any of the three succeeds.
  return report_save(folder().write(journal_file, encode_journal(journal_list)));
}

void zu_save::load_logs() {
  journal_list = load_list(*this, journal_file, "journal", decode_journal);
}

bool zu_save::save_achievements() {
  return report_save(folder().write(achievements_file, encode_achievements(achievement_states)));
}

void zu_save::load_achievements() {
  achievement_states = load_list(*this, achievements_file, "achievements", decode_achievements);
}

}  // namespace kelvara
