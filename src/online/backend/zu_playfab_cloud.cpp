// The cloud backup: every ".pb" save file in one archive among the player's entity files.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/save_folder.h"
#include "engine/core/world.h"
#include "framework/menus/zu_menu.h"
#include "framework/zu.h"
#include "online/backend/save_files.h"
#include "online/backend/zip_archive.h"
#include "online/backend/zu_playfab.h"
#include "saves/records/player_records.h"
#include "saves/zu_save.h"

namespace kelvara {
namespace {

namespace fs = std::filesystem;

// Backs up the local save files to the player's entity files and restores them from there. A check
// compares the remote archive's modification time with the cloud time held in the core save: an
// unseen copy is downloaded and offered to the player, while a known or absent one can lead to an
// upload. _running_cloud_stuff marks an operation across its asynchronous steps and keeps a second
// one from starting. A restore swaps files through an aside folder, whose contents tell a later
// rollback whether the old save must come back or can be discarded.
constexpr std::string_view save_suffix = ".pb";
constexpr const char* restore_question =
    "A stored cloud save has been detected, would you like to use this save file?";
constexpr const char* restore_failed = "Your cloud save could not be read, so nothing was changed.";
constexpr const char* restore_without_room =
    "There is not enough free space on this device to restore your cloud save, so nothing was "
    "changed. Free some space and try again.";
constexpr const char* backup_too_large =
    "Your save is too large for a cloud backup, so it was not backed up.";
constexpr const char* backup_not_written =
    "Your save could not be packed for the cloud, so it was not backed up.";
/// Written into the aside folder once the restored save has been taken up: from then on the old
/// files are only waste.
constexpr const char* restore_done_marker = "restore.done";
/// The core data as it was before a restore, kept in the aside folder with the old files: the
/// reload saves the restored core data before the marker is written, so a rollback must bring
/// this back too. Not a ".pb" name, so the swap never moves it.
constexpr const char* core_data_aside = "core_data.before";

engine::save_folder& folder() {
  return engine::the<engine::save_folder>();
}

engine::date_time from_unix_ms(protocol::unix_ms ms) {
  return engine::date_time::from_unix_seconds(static_cast<double>(ms) / 1000);
}

// on_cloud_files compares this result for exact equality with the server's value, so a loss of one
// millisecond in the conversion would make a known copy look unseen.
protocol::unix_ms to_unix_ms(engine::date_time time) {
  return std::llround(time.unix_seconds() * 1000);
}

}  // namespace

std::string zu_playfab::persistent_folder() const {
  return folder().path();
}

// -- Check
// ------------------------------------------------------------------------------------------

void zu_playfab::check_for_cloud_updates() {
  zu_save* data = core_save();
  // A check that meets a running operation is simply dropped here, whereas request_backup
  // remembers that it was asked.
  if (_running_cloud_stuff || data == nullptr || !data->cloud_sync_enabled ||
      !playfab_is_logged_in()) {
    return;
  }
  cloud_check(false);
}

void zu_playfab::force_upload_cloud_backup() {
  zu_save* data = core_save();
  if (!playfab_is_logged_in() || _running_cloud_stuff || data == nullptr ||
      !data->cloud_sync_enabled) {
    return;
  }
  // Through the check: a cloud copy that this device has not seen is offered, never replaced.
  cloud_check(true);
}

void zu_playfab::request_backup() {
  zu_save* data = core_save();
  if (data == nullptr || !data->cloud_sync_enabled || !playfab_is_logged_in()) {
    return;
  }
  if (_running_cloud_stuff) {
    // A flag rather than a queue: ten requests during one operation lead to a single further
    // backup, which packs the files as they are by then.
    _backup_wanted = true;
    return;
  }
  force_upload_cloud_backup();
}

void zu_playfab::settle_backup() {
  EVENT_backup_settled.raise();
  // The flag is cleared before the next backup starts, so a backup that fails and settles again
  // finds it false and does not restart itself endlessly.
  if (std::exchange(_backup_wanted, false)) {
    force_upload_cloud_backup();
  }
}

void zu_playfab::cloud_check(bool upload_anyway) {
  const auto entity = _playfab_login_entity();
  if (!entity || !playfab_is_logged_in()) {
    _running_cloud_stuff = false;
    return;
  }
  // Drops what an earlier check found, so that a download can only follow metadata from the answer
  // to this request.
  _playfab_active_cloud_backup_metadata.reset();
  _running_cloud_stuff = true;
  backend()->get_files({*entity}, while_alive([this, upload_anyway](auto files, auto error) {
                         if (error) {
                           playfab_files_ERROR_CALLBACK(zu_playfab_api_id::GET_FILES, *error);
                           if (upload_anyway) {
                             fail_backup(*error);  // the backup asked for begins with the check
                           }
                           return;
                         }
                         on_cloud_files(*files, upload_anyway);
                       }));
}

void zu_playfab::on_cloud_files(const protocol::files_result& files, bool upload_anyway) {
  zu_save* data = core_save();
  const auto found = files.metadata.find(CLOUD_BACKUP_ZIP_NAME);
  if (found != files.metadata.end()) {
    // Only an exact match counts as seen. A stored time one millisecond earlier or later than the
    // server's leads to the download and the question, even when the caller asked for an upload.
    const bool seen =
        data != nullptr && to_unix_ms(data->timestamp_cloud) == found->second.last_modified;
    if (!seen) {
      _playfab_active_cloud_backup_metadata = found->second;
      download_cloud_backup();
      return;
    }
    // The age is counted from the last login stamp, not from the last upload, and 90 seconds give
    // 1.5 minutes. Below cloud_save_timer the check ends without an upload unless one was asked
    // for.
    const double minutes = engine::now().seconds_since(data->timestamp_last_login) / 60;
    if (upload_anyway || minutes >= cloud_save_timer) {
      upload_cloud_backup();
    } else {
      _running_cloud_stuff = false;
    }
    return;
  }
  log::warning(
      "PlayFab: Check for player entity files contains no key matching 'KVR_backup.zip'. This is "
      "only an error if a cloud save with this name was expected to exist.");
  // With no remote archive there is nothing to overwrite, so the timer plays no part and enabled
  // cloud sync is enough for a first upload.
  if (upload_anyway || (data != nullptr && data->cloud_sync_enabled)) {
    upload_cloud_backup();
  } else {
    _running_cloud_stuff = false;
  }
}

// -- Download and restore
// ---------------------------------------------------------------------------

bool zu_playfab::download_cloud_backup() {
  if (!_playfab_active_cloud_backup_metadata || backend() == nullptr) {
    return false;
  }
  // Held apart from the metadata, which cleanup_cloud_backup resets. The question shows this time,
  // and the restore passes it on with EVENT_flush_save.
  server_cloud_timestamp = from_unix_ms(_playfab_active_cloud_backup_metadata->last_modified);
  backend()->http_get(_playfab_active_cloud_backup_metadata->download_url,
                      while_alive([this](auto archive, auto error) {
                        if (error) {
                          _running_cloud_stuff = false;
                          log_call_failure(error,
                                           "PlayFabError: 'SimpleGetCall' resulted in "
                                           "error: '" +
                                               error->report() + "'.");
                          return;
                        }
                        on_backup_downloaded(*archive);
                      }));
  // True means only that the request was started; its outcome arrives in the callback.
  return true;
}

void zu_playfab::on_backup_downloaded(const engine::bytes& archive) {
  // A copy that could never be restored is not offered.
  const auto entries = zip_archive::read(archive, save_files::backup_limits());
  if (!entries || !save_files::holds_a_save(*entries)) {
    log::error("PlayFab: the cloud save is no readable save archive.");
    fail_cloud(restore_failed);
    return;
  }
  // The archive, and the save unpacked from it beside the old one.
  _restore_bytes_needed = archive.size();
  // Adds the unpacked sizes to the archive's own, since both lie on the disk at once: a 2 MB
  // archive with entries of 3 MB and 4 MB needs 9 MB. restore_failure compares this sum with the
  // free space.
  for (const zip_archive::entry& entry : *entries) {
    _restore_bytes_needed += entry.data.size();
  }
  if (!folder().write(CLOUD_BACKUP_ZIP_NAME, archive)) {
    fail_cloud(restore_failure(errno));
    return;
  }
  // Once the prompt is accepted, the operation stays marked as running and the archive stays on
  // disk until one of the two answers raises its event. This keeps another check from replacing
  // the copy while the player decides.
  const bool asked =
      ask_player &&
      ask_player("icon_cloud_save", restore_question_with(*entries),
                 while_alive([this] { _prompt_cloud_sync_overwrite_CALLBACK.raise(); }),
                 while_alive([this] { _prompt_cloud_sync_overwrite_no_CALLBACK.raise(); }));
  if (!asked) {
    // Nobody to ask: no answer will ever end the operation. Cloud save stays as it was, and the
    // copy is offered again at the next check.
    log::warning("PlayFab: no way to ask about the cloud save; it is kept for the next check.");
    cleanup_cloud_backup();
    _running_cloud_stuff = false;
  }
}

// The player chooses between the two copies by what each holds.
std::string zu_playfab::restore_question_with(
    const std::vector<zip_archive::entry>& entries) const {
  const auto is_boat = [](const std::string& name) {
    return name.starts_with("boat_") && name.ends_with(".pb");
  };
  const auto figures = [](std::string_view which, std::optional<engine::date_time> when,
                          const core_data& data, std::size_t boats) {
    // Builds a line such as "CLOUD (time): $1200, 5 gems, level 7, 1 boat"; without a time the
    // brackets are left out.
    return fmt::format("{}{}: ${}, {} gems, level {}, {} {}", which,
                       when ? fmt::format(" ({})", when->to_string()) : std::string{}, data.cash,
                       data.gold, data.level, boats, boats == 1 ? "boat" : "boats");
  };
  std::string question = restore_question;
  std::optional<core_data> cloud;
  std::size_t cloud_boats = 0;
  for (const zip_archive::entry& entry : entries) {
    cloud_boats += is_boat(entry.name) ? 1 : 0;
    if (entry.name == "backup.pb") {
      cloud = decode_backup(entry.data);
    }
  }
  // The cloud line needs a decodable "backup.pb". If that entry is absent or cannot be decoded,
  // the question is still asked, but without the cloud figures and its boat count.
  if (cloud) {
    question += "\n\n" + figures("CLOUD", server_cloud_timestamp, *cloud, cloud_boats);
  }
  if (const zu_save* data = core_save()) {
    std::size_t boats = 0;
    for (const fs::path& file : save_files::in(persistent_folder())) {
      boats += is_boat(file.filename().string()) ? 1 : 0;
    }
    question += "\n" + figures("THIS DEVICE", data->timestamp_last_login, *data, boats);
  }
  return question;
}

void zu_playfab::answer_restore_no() {
  _running_cloud_stuff = false;
  disable_cloud_save();
  // The downloaded copy goes even when cloud save was already off.
  cleanup_cloud_backup();
}

// A full disk is the player's to mend, so it is told as such rather than as a bad copy.
std::string zu_playfab::restore_failure(int error_number) const {
  std::error_code unknown;
  const auto room = fs::space(persistent_folder(), unknown);
  // The error number alone may not reveal a full disk, so free space is compared as well: with 9
  // MB needed and 5 MB available the player is told about space whatever the error was. If the
  // space query itself fails, only the error number decides.
  const bool full = error_number == ENOSPC || error_number == EDQUOT ||
                    (!unknown && room.available < _restore_bytes_needed);
  return full ? restore_without_room : restore_failed;
}

void zu_playfab::fail_cloud(const std::string& tell) {
  cleanup_cloud_backup();
  _running_cloud_stuff = false;
  if (tell_player) {
    tell_player(tell);
  }
}

// Carries out the restore in stages: settle any earlier interrupted one, unpack into a separate
// folder, keep the old state aside, swap the files, then let the listeners of EVENT_flush_save
// take up the new save. A failure after the swap has begun goes through roll_back_swap, while an
// earlier one leaves the local save files where they were.
void zu_playfab::unzip_cloud_backup() {
  const auto started = std::chrono::steady_clock::now();
  const fs::path saves = persistent_folder();
  const fs::path unpacked = saves / CLOUD_UNZIP_TEMP_DIR_NAME;
  const fs::path aside = saves / CLOUD_RESTORE_ASIDE_DIR_NAME;
  // An aside folder that an earlier start could not put back holds the only copy of the save: it
  // is tried once more, and while it stays no restore begins.
  roll_back_interrupted_restore();
  std::error_code error;
  // Files left from an earlier unpacking would otherwise be carried into the save folder by
  // move_every along with the new ones.
  fs::remove_all(unpacked, error);

  // Everything is read and checked before the first local file is touched.
  if (!unzip_directory(unpacked.string(), (saves / CLOUD_BACKUP_ZIP_NAME).string())) {
    fail_cloud(restore_failure(errno));
    return;
  }
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - started);
  log::message("PlayFab: DECOMPRESSION took {} milliseconds.", took.count());

  // The swap: old files aside, new files in, and the aside folder goes last, so that an
  // interruption at any point can be rolled back at the next start.
  zu_save* data = core_save();
  std::vector<std::pair<std::string, engine::bytes>> kept;
  if (data != nullptr) {
    // Encoded now, while the object still holds the old values, because the reload after the swap
    // replaces them.
    kept.emplace_back(core_data_aside, encode_backup(*data));
  }
  if (save_files::aside_left(aside) || !save_files::make_aside(aside, kept)) {
    // Copied at once, because the file operations in drop_aside may overwrite errno before
    // restore_failure reads it.
    const int error_number = errno;
    save_files::drop_aside(aside);
    fail_cloud(restore_failure(error_number));
    return;
  }
  // The order matters: the old files leave before the new ones arrive, and if setting them aside
  // fails, the short circuit keeps move_every from running over those still in place.
  if (!save_files::set_aside(saves, aside) || !save_files::move_every(unpacked, saves)) {
    const int error_number = errno;
    roll_back_swap(aside);
    fail_cloud(restore_failure(error_number));
    return;
  }
  // Starts as true, so the restore counts as taken up unless a listener of the event clears it.
  bool taken_up = true;
  EVENT_flush_save.raise(server_cloud_timestamp.value_or(engine::date_time{}), taken_up);
  if (!taken_up) {
    roll_back_swap(aside);
    fail_cloud({});
    return;
  }
  // From here on an interruption no longer brings the old save back: the next rollback finds the
  // marker, skips the swap and only drops the aside folder. Written any earlier, it would discard
  // the old files before the new save had been accepted.
  save_files::write(aside / restore_done_marker, {});
  cleanup_cloud_backup();
  EVENT_delete_backup.raise();
  save_files::drop_aside(aside);
  _running_cloud_stuff = false;
}

void zu_playfab::roll_back_swap(const std::string& aside) {
  // The aside folder is dropped only after the old files are back. Otherwise it stays, so that
  // roll_back_interrupted_restore can try again.
  if (save_files::roll_back_swap(persistent_folder(), aside)) {
    save_files::drop_aside(aside);
  } else {
    log::error("PlayFab: the old save files could not be put back yet.");
  }
}

// Tells three states apart. With no old files left aside, it only clears the folder; with old
// files and a marker, the restore was finished and they are discarded; with old files and no
// marker, the swap is undone and the core data follows.
void zu_playfab::roll_back_interrupted_restore() {
  const fs::path saves = persistent_folder();
  const fs::path aside = saves / CLOUD_RESTORE_ASIDE_DIR_NAME;
  std::error_code error;
  if (!save_files::aside_left(aside)) {
    save_files::drop_aside(aside);
    return;
  }
  // An error while looking for the marker also yields false, so in doubt the old files are put
  // back rather than deleted.
  if (!fs::exists(aside / restore_done_marker, error)) {
    log::warning("PlayFab: a restore of the cloud save was interrupted; the old save comes back.");
    if (!save_files::roll_back_swap(saves, aside)) {
      // The aside files stay for the next start.
      log::error("PlayFab: the old save files could not be put back yet.");
      return;
    }
    // Has to come before drop_aside, since the kept core data lies in that folder.
    roll_back_core_data(aside / core_data_aside);
  }
  save_files::drop_aside(aside);
  fs::remove_all(saves / CLOUD_UNZIP_TEMP_DIR_NAME, error);
}

void zu_playfab::roll_back_core_data(const std::string& kept_path) {
  zu_save* data = core_save();
  const auto kept = save_files::read(kept_path);
  // A missing copy is an expected case: the restore keeps one only if a core save was loaded when
  // it began.
  if (data == nullptr || !kept) {
    return;
  }
  const auto before = decode_backup(*kept);
  if (!before) {
    log::error("Cloud backup: the core data kept from before the restore cannot be read.");
    return;
  }
  // The cast limits the assignment to the core_data part of the save object; members that zu_save
  // adds of its own keep their values. The following save writes the old values to disk again,
  // over those the restore had stored.
  static_cast<core_data&>(*data) = *before;
  data->save_core_data();
  // A rollback can run before the menu exists, in which case there is no top bar to refresh.
  if (zu::core != nullptr && zu::core->menu != nullptr) {
    zu::core->menu->update_top_bar();
  }
}

// Can be called at any stage, since removing a missing file or folder is no error and other
// failures are ignored. Resetting the metadata means download_cloud_backup returns false until a
// new check has found an archive.
void zu_playfab::cleanup_cloud_backup() {
  std::error_code error;
  fs::remove(fs::path(persistent_folder()) / CLOUD_BACKUP_ZIP_NAME, error);
  fs::remove_all(fs::path(persistent_folder()) / CLOUD_UNZIP_TEMP_DIR_NAME, error);
  _playfab_active_cloud_backup_metadata.reset();
}

// -- Upload
// -----------------------------------------------------------------------------------------

bool zu_playfab::upload_cloud_backup() {
  const auto entity = _playfab_login_entity();
  if (!playfab_is_logged_in() || !entity) {
    _running_cloud_stuff = false;
    return false;
  }
  bool written = true;
  // Listeners write the core data out as a ".pb" file, so this must come before zip_directory
  // collects "*.pb". EVENT_delete_backup then removes that temporary file on each way out of the
  // packing stage.
  EVENT_write_backup.raise(written);
  if (!written) {
    // Without the core data the archive would replace a good cloud copy with a worse one.
    log::error("File IO Error occurred while zipping files for backup: backup.pb was not written.");
    fail_backup("the save could not be packed");
    EVENT_delete_backup.raise();
    if (tell_player) {
      tell_player(backup_not_written);
    }
    return false;
  }
  _playfab_active_upload_file_name = CLOUD_BACKUP_ZIP_NAME;
  const fs::path archive_path = fs::path(persistent_folder()) / CLOUD_BACKUP_ZIP_NAME;
  if (!zip_directory(persistent_folder(), "*.pb", archive_path.string())) {
    fail_backup("the save could not be packed");
    EVENT_delete_backup.raise();
    return false;
  }
  // The whole archive is taken into memory, so the file can be deleted before the network calls
  // begin and need not outlive them.
  const auto payload = save_files::read(archive_path);
  std::error_code error;
  fs::remove(archive_path, error);
  EVENT_delete_backup.raise();
  if (!payload) {
    log::error("File IO Error occurred while zipping files for backup: cannot read the archive.");
    fail_backup("the save could not be packed");
    return false;
  }
  // The limit itself is already refused: a payload of exactly max_backup_bytes is not sent.
  if (payload->size() >= max_backup_bytes) {
    log::warning("PlayFab: the cloud backup of {} bytes is too large to upload.", payload->size());
    fail_backup("the save is too large");
    if (tell_player) {
      tell_player(backup_too_large);
    }
    return false;
  }

  const protocol::file_names_request names{*entity, {_playfab_active_upload_file_name}};
  backend()->initiate_file_uploads(
      names, while_alive([this, names, payload = *payload](auto initiated, auto error) {
        if (error) {
          playfab_files_ERROR_CALLBACK(zu_playfab_api_id::INITIATE_UPLOADS, *error);
          return;
        }
        // A successful answer can still carry an empty list, and front() on it would be undefined,
        // so this is turned into an error of the same call.
        if (initiated->upload_details.empty()) {
          services::service_error missing;
          missing.message = "The answer held no upload address.";
          playfab_files_ERROR_CALLBACK(zu_playfab_api_id::INITIATE_UPLOADS, missing);
          return;
        }
        backend()->http_put(
            initiated->upload_details.front().upload_url, payload,
            while_alive([this, names](auto, auto put_error) {
              if (put_error) {
                fail_backup(*put_error);
                log_call_failure(put_error, "PlayFabError: 'SimplePutCall' resulted in error: '" +
                                                put_error->report() + "'.");
                // A full account is the player's to mend, by deleting something: say so.
                if (const auto refusal = services::upload_refusal_for_player(*put_error);
                    refusal && tell_player) {
                  tell_player(*refusal);
                }
                return;
              }
              backend()->finalize_file_uploads(
                  names, while_alive([this](auto files, auto finalize_error) {
                    if (finalize_error) {
                      playfab_files_ERROR_CALLBACK(zu_playfab_api_id::FINALIZE_UPLOADS,
                                                   *finalize_error);
                      return;
                    }
                    const auto stored = files->metadata.find(CLOUD_BACKUP_ZIP_NAME);
                    // The name is held until finalizing has succeeded, because
                    // playfab_abort_uploads uses it to say which pending upload to cancel.
                    _playfab_active_upload_file_name.clear();
                    _running_cloud_stuff = false;
                    if (stored == files->metadata.end()) {
                      // Without the stored time the next check would take this device's own
                      // copy for another's; it asks, rather than be told a wrong success.
                      log::error("PlayFab: the finalized backup is missing from its answer.");
                      fail_backup("the server did not say when it kept it");
                      return;
                    }
                    _backup_failure.reset();
                    // Raised before settling: settle_backup may begin a queued check at once, and
                    // that check compares the recorded cloud time with the server's.
                    EVENT_cloud_upload_success.raise(from_unix_ms(stored->second.last_modified));
                    settle_backup();
                  }));
            }));
      }));
  return true;
}

void zu_playfab::playfab_files_ERROR_CALLBACK(const std::string& call_id,
                                              const services::service_error& error) {
  _running_cloud_stuff = false;
  log_call_failure(
      error, "PlayFabError: Call '" + call_id + "' has returned error: '" + error.report() + "'");
  // Failed listing and abort calls are left out, so they are only logged here. For the listing,
  // cloud_check itself records a failure if a backup had been asked for. For the abort, it means
  // that a failed abort never triggers another one.
  const bool upload_step = call_id == zu_playfab_api_id::INITIATE_UPLOADS ||
                           call_id == zu_playfab_api_id::FINALIZE_UPLOADS;
  if (upload_step) {
    fail_backup(error);
  }
  // An upload that the server still holds as pending blocks a new one, so it is cancelled. The
  // failed backup is not repeated by this; a later request or check has to start it.
  if (upload_step && error.code == protocol::error_code::entity_file_operation_pending) {
    playfab_abort_uploads(error);
  }
}

void zu_playfab::fail_backup(std::string why) {
  // Cleared before settling, because settle_backup may call force_upload_cloud_backup, which
  // returns without doing anything while the flag is set.
  _running_cloud_stuff = false;
  _backup_failure = std::move(why);
  settle_backup();
}

void zu_playfab::fail_backup(const services::service_error& error) {
  // A status of 0 stands for no HTTP answer at all, while an answer such as 503 means that the
  // server was reached and refused.
  fail_backup(error.http_status == 0 ? "the server could not be reached"
                                     : "the server did not take it");
}

void zu_playfab::playfab_abort_uploads(const services::service_error&) {
  const auto entity = _playfab_login_entity();
  if (!entity || backend() == nullptr) {
    return;
  }
  // Marks the abort as an operation of its own, so that no check or upload starts until the server
  // has answered.
  _running_cloud_stuff = true;
  backend()->abort_file_uploads(
      {*entity, {_playfab_active_upload_file_name}}, while_alive([this](auto, auto error) {
        if (error) {
          playfab_files_ERROR_CALLBACK(zu_playfab_api_id::ABORT_UPLOADS, *error);
          return;
        }
        _running_cloud_stuff = false;
      }));
}

}  // namespace kelvara
