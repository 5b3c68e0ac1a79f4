#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/files.h"
#include "framework/prelude.h"
#include "online/backend/boat_contest_entry.h"
#include "online/backend/zip_archive.h"
#include "online/backend/zu_day_of_week_range.h"
#include "online/backend/zu_playfab_error.h"
#include "protocol/backend.h"

namespace kelvara {

class boat_profile;
class zu_facebook;
class zu_playfab_device_login_provider;
class zu_playfab_facebook_login_provider;
class zu_playfab_link_device_provider;
class zu_playfab_link_facebook_provider;
class zu_playfab_file_uploader;
class zu_save;

/// What this install proves itself with. The secret is made once per install and never logged.
struct zu_device_credentials {
  std::string model;
  /// Public: the name under which the device is linked.
  std::string id;
  std::string secret;
};

/// The game's client of its backend, and the only code that talks to it: sign-in and account
/// links, request wrappers, the inventory poll, cloud backup, server time and the boat show.
/// Everything runs on the game's thread; answers arrive inside the connections' poll.
class zu_playfab : public component {
 public:
  /// The call ids of the file flows, for logs and error routing.
  struct zu_playfab_api_id {
    static constexpr const char* GET_FILES = "GetFiles";
    static constexpr const char* SIMPLE_GET_CALL = "SimpleGetCall";
    static constexpr const char* INITIATE_UPLOADS = "InitiateFileUploads";
    static constexpr const char* SIMPLE_PUT_CALL = "SimplePutCall";
    static constexpr const char* FINALIZE_UPLOADS = "FinalizeFileUploads";
    static constexpr const char* ABORT_UPLOADS = "AbortFileUploads";
  };

  static constexpr const char* CLOUD_BACKUP_ZIP_NAME = "KVR_backup.zip";
  static constexpr const char* CLOUD_UNZIP_TEMP_DIR_NAME = "CLOUD_UNZIP_TEMP";
  /// Where the old save files wait while a restore swaps them; a left-over one is rolled back.
  static constexpr const char* CLOUD_RESTORE_ASIDE_DIR_NAME = "CLOUD_RESTORE_ASIDE";
  static constexpr const char* _boat_contest_zip_entry_file_name = "BOAT_ENTRY.pb";
  static constexpr const char* _boat_contest_file_name_suffix = "BOAT_CONTEST_ENTRY.zip";
  /// Bytes; a backup archive this large or larger is not uploaded.
  static constexpr std::size_t max_backup_bytes = protocol::max_backup_bytes;
  /// Bytes; a boat-show entry member larger than this is refused.
  static constexpr std::size_t max_entry_bytes = 256 * 1024;
  /// Seconds for which the server time and the entrant count are answered from memory.
  static constexpr double cache_seconds = 300;

  zu_playfab();
  ~zu_playfab() override;

  // -- Settings ---------------------------------------------------------------------------------
  int cloud_script_revision = 13;
  /// Minutes since the last save after which an unchanged cloud backup is uploaded again.
  int cloud_save_timer = 10;
  float inventory_update_frequency_minutes = 1;
  /// Game seconds to wait for the social client before signing in.
  int max_login_wait_time_seconds = 20;
  day_of_week _week_start_day = day_of_week::monday;
  /// Set by the scene from this install's identity.
  zu_device_credentials device;
  /// The social sign-in; null when there is none.
  zu_facebook* facebook = nullptr;
  /// The player's core data; null in a test that needs none.
  zu_save* save = nullptr;

  // -- Hooks to the player, bound by `zu_mobile::init` ------------------------------------------
  /// A yes/no question with a sprite; false when it could not be put, so no answer will come.
  std::function<bool(std::string sprite, std::string text, std::function<void()> yes,
                     std::function<void()> no)>
      ask_player;
  /// A plain message.
  std::function<void(std::string text)> tell_player;

  // -- Events -----------------------------------------------------------------------------------
  event<> EVENT_playfab_login_success;
  event<const std::vector<protocol::item_instance>&> EVENT_inventory_available;
  event<bool, const std::string&> EVENT_account_link_complete;
  /// Writes "backup.pb"; a listener that fails clears the flag, and the upload is called off.
  event<bool&> EVENT_write_backup;
  event<> EVENT_delete_backup;
  /// Reloads the save from restored files; a listener that fails clears the flag, and the old
  /// files come back.
  event<engine::date_time, bool&> EVENT_flush_save;
  event<engine::date_time> EVENT_cloud_upload_success;
  /// A backup went up or failed: `backup_failure` says which.
  event<> EVENT_backup_settled;
  /// The yes and no answers of the restore question.
  event<> _prompt_cloud_sync_overwrite_CALLBACK;
  event<> _prompt_cloud_sync_overwrite_no_CALLBACK;

  /// The byte record of a boat and back, for the boat show; the boat store's by default. The
  /// reader answers null for bytes that are not a boat.
  std::function<std::optional<engine::bytes>(const boat_profile&)> boat_to_bytes;
  std::function<std::shared_ptr<boat_profile>(const engine::bytes&)> boat_from_bytes;

  // -- Start-up, sign-in and links ----------------------------------------------------------------
  void load_metadata();
  /// The sign-in routine: waits for the social client, then signs in or links.
  routine login();
  void login_CALLBACK(zu_playfab_login_result result);
  void try_link_current_device();
  void try_link_facebook();
  void link_CALLBACK(zu_playfab_result result);
  /// On entering the garage.
  void REFRESH_playfab();
  void get_inventory(bool force);
  void _process_statistics(const std::vector<protocol::statistic_value>& statistics);
  void enable_cloud_save();
  void disable_cloud_save();

  // -- Sign-in state ------------------------------------------------------------------------------
  bool playfab_is_logged_in() const;
  std::optional<std::string> user_master_id() const;
  std::optional<std::string> user_title_id() const;
  std::optional<std::string> linked_facebook_id() const;
  std::optional<std::string> linked_ios_id() const;
  std::optional<std::string> linked_android_id() const;
  std::optional<std::string> linked_custom_id() const;
  std::optional<protocol::entity_key> _playfab_login_entity() const;
  bool login_running() const { return _running_login_stuff; }
  bool cloud_running() const { return _running_cloud_stuff; }
  /// Why the last cloud backup of this run failed, for the settings page; nothing after one that
  /// went up, and before the first.
  const std::optional<std::string>& backup_failure() const { return _backup_failure; }

  // -- Request wrappers ---------------------------------------------------------------------------
  void update_username(const std::string& new_username,
                       zu_playfab_callback<protocol::update_display_name_result> on_complete);
  void get_leaderboard(const std::string& statistic_name, int start_position, int max_row_count,
                       zu_playfab_callback<protocol::leaderboard_result> on_complete);
  void get_leaderboard_around_player(const std::string& statistic_name,
                                     const std::string& master_player_id, int max_row_count,
                                     zu_playfab_callback<protocol::leaderboard_result> on_complete);
  void update_statistics(std::vector<protocol::statistic_update> statistics,
                         zu_playfab_callback<protocol::empty_result> on_complete);
  void update_single_statistic(protocol::statistic_update statistic,
                               zu_playfab_callback<protocol::empty_result> on_complete);
  void consume_item(const std::string& item_instance_id, int count,
                    zu_playfab_callback<protocol::consume_item_result> on_complete);
  /// `argument` is a JSON text.
  void execute_cloud_script(const std::string& function_name, const std::string& argument,
                            zu_playfab_callback<protocol::execute_function_result> on_complete);
  void get_title_player_entity_keys(
      std::vector<std::string> master_player_ids,
      zu_playfab_callback<protocol::title_players_result> on_complete);

  // -- Cloud backup -------------------------------------------------------------------------------
  void check_for_cloud_updates();
  void force_upload_cloud_backup();
  /// After a change worth keeping in the cloud (a settled round, a purchase, a sale): a backup
  /// now, or, while one runs, one more after it, however many changes came meanwhile.
  void request_backup();
  /// True when the upload went out. The caller has set the cloud flag.
  bool upload_cloud_backup();
  bool download_cloud_backup();
  /// The yes answer of the restore question.
  void unzip_cloud_backup();
  void cleanup_cloud_backup();
  void playfab_files_ERROR_CALLBACK(const std::string& call_id,
                                    const services::service_error& error);
  void playfab_abort_uploads(const services::service_error& error);
  /// Puts back the save files that an interrupted restore moved aside. Called at start-up.
  void roll_back_interrupted_restore();
  /// Puts back the core data that a restore kept aside at `kept_path`; nothing when it is missing.
  void roll_back_core_data(const std::string& kept_path);
  /// Undoes a swap that failed while the game runs; the core data was not touched yet.
  void roll_back_swap(const std::string& aside);

  // Zip archives of flat ".pb" entries. Each logs and answers false or null on failure.
  static bool zip_directory(const std::string& path, const std::string& search_pattern,
                            const std::string& zip_full_name);
  static bool unzip_directory(const std::string& unzip_path, const std::string& zip_full_name);
  static std::optional<engine::bytes> zip_in_memory(const std::string& zip_entry_file_name,
                                                    const engine::bytes& data);
  static std::optional<engine::bytes> unzip_in_memory(const std::string& zip_entry_file_name,
                                                      const engine::bytes& compressed,
                                                      std::size_t max_bytes = max_entry_bytes);

  // -- Server time and the boat-show calendar -----------------------------------------------------
  void get_server_time(bool force_refresh, zu_playfab_callback<protocol::time_result> on_complete);
  /// The player has an entry in this week's show.
  bool boat_contest_has_submitted_boat() const;
  /// This week's entry file, such as "20240506_BOAT_CONTEST_ENTRY.zip".
  std::optional<std::string> _boat_contest_file_name() const;
  std::optional<engine::date_time> start_of_week() const;
  std::optional<engine::date_time> last_server_time_utc() const;
  std::optional<bool> boat_contest_submission_is_active() const;
  /// Seconds.
  std::optional<double> boat_contest_submission_time_until() const;
  std::optional<double> boat_contest_submission_time_remaining() const;
  std::optional<bool> boat_contest_voting_is_active() const;
  std::optional<double> boat_contest_voting_time_until() const;
  std::optional<double> boat_contest_voting_time_remaining() const;
  const zu_day_of_week_range& submission_range() const { return _boat_contest_submission_range; }
  const zu_day_of_week_range& voting_range() const { return _boat_contest_voting_range; }

  // -- Boat show ----------------------------------------------------------------------------------
  void boat_contest_get_current_entrant_count(bool force, zu_playfab_callback<int> on_complete);
  void boat_contest_get_entries(
      int start_pos, int max_player_count,
      zu_playfab_callback<std::vector<zu_playfab_boat_contest_entry>> on_complete);
  /// False when refused at once (the callback has been told).
  bool boat_contest_submit_boat(std::shared_ptr<boat_profile> boat,
                                zu_playfab_callback<engine::date_time> on_complete,
                                bool force = false);
  void _set_file_read_access(const std::string& file_name,
                             zu_playfab_callback<protocol::empty_result> on_complete);
  void boat_contest_download_entry_file(
      const std::string& player_title_id,
      zu_playfab_callback<std::shared_ptr<boat_profile>> on_complete);
  /// Told `true` on success.
  void boat_contest_vote_for_boat(const std::string& player_playfab_id,
                                  zu_playfab_callback<bool> on_complete);

  /// Wraps a reply so that it does nothing once this component is gone.
  template <typename Reply>
  auto while_alive(Reply reply) const {
    return [alive = std::weak_ptr<const int>(_alive),
            reply = std::move(reply)](auto&&... args) mutable {
      if (!alive.expired()) {
        reply(std::forward<decltype(args)>(args)...);
      }
    };
  }

  /// The connection to the backend; null while the game plays offline.
  services::backend_service* backend() const;
  /// The player's save folder, where the backup lives.
  std::string persistent_folder() const;

 private:
  friend class zu_playfab_provider;

  bool login_payload_has_social() const;
  void weekly_vote_reset();
  void get_entries_titles(std::shared_ptr<std::vector<zu_playfab_boat_contest_entry>> entries,
                          zu_playfab_callback<std::vector<zu_playfab_boat_contest_entry>> done);
  void download_next_entry(std::shared_ptr<std::vector<zu_playfab_boat_contest_entry>> entries,
                           std::shared_ptr<std::vector<std::size_t>> queue,
                           zu_playfab_callback<std::vector<zu_playfab_boat_contest_entry>> done);
  void submit_upload(engine::bytes zipped, zu_playfab_callback<engine::date_time> done);
  void finish_submission(std::optional<engine::date_time> time,
                         std::optional<zu_playfab_error> error,
                         const zu_playfab_callback<engine::date_time>& done);
  double real_time() const;
  void check_submission_of_this_week();
  /// The check, asking before a cloud copy this device has not seen is replaced. With
  /// `upload_anyway`, a current or missing cloud copy is uploaded whatever the timer says.
  void cloud_check(bool upload_anyway);
  void on_cloud_files(const protocol::files_result& files, bool upload_anyway);
  void on_backup_downloaded(const engine::bytes& archive);
  void answer_restore_no();
  void fail_cloud(const std::string& tell);
  zu_save* core_save() const;

  std::optional<protocol::login_result> _playfab_login_data;
  bool _running_login_stuff = false;
  bool _running_cloud_stuff = false;
  std::optional<std::string> _backup_failure;
  /// A change came while a backup ran: one more follows it.
  bool _backup_wanted = false;
  /// Ends a backup that went up or failed, and starts the one that was asked for meanwhile.
  void settle_backup();
  /// What the restore of the downloaded copy needs on the disk, in bytes.
  std::uintmax_t _restore_bytes_needed = 0;
  /// The restore question, with the date, the wallet, the level and the boats of each copy.
  std::string restore_question_with(const std::vector<zip_archive::entry>& entries) const;
  /// What the player is told of a restore that failed with this errno.
  std::string restore_failure(int error_number) const;
  /// Ends an upload that failed, keeping why for the settings page.
  void fail_backup(std::string why);
  void fail_backup(const services::service_error& error);
  std::string _playfab_active_upload_file_name;
  std::optional<protocol::file_metadata> _playfab_active_cloud_backup_metadata;
  std::optional<engine::date_time> server_cloud_timestamp;
  bool _running_inventory_update = false;
  double _next_inventory_update_time = 0;
  int _running_item_consumption = 0;
  bool _running_username_update = false;
  std::unique_ptr<zu_playfab_device_login_provider> _device_login_provider;
  std::unique_ptr<zu_playfab_facebook_login_provider> _facebook_login_provider;
  std::unique_ptr<zu_playfab_link_device_provider> _device_linker;
  std::unique_ptr<zu_playfab_link_facebook_provider> _facebook_linker;
  std::unique_ptr<zu_playfab_file_uploader> _boat_contest_uploader;
  bool _has_submitted_boat = false;
  /// The statistics of the last sign-in held a "best_boat" value.
  bool _stat_has_best_boat = false;
  /// The account and the week that `_has_submitted_boat` was worked out for.
  std::string _submitted_boat_account;
  std::optional<std::string> _submitted_boat_week;
  double _server_time_last_refresh_time = -1000000;
  double _boat_contest_last_entrant_count_refresh_time = -1000000;
  zu_day_of_week_range _boat_contest_submission_range;
  zu_day_of_week_range _boat_contest_voting_range;
  int _boat_contest_total_entrants = 0;
  bool _get_entrant_count_in_progress = false;
  bool _running_boat_contest_upload = false;
  std::shared_ptr<const int> _alive = std::make_shared<const int>(0);
};

}  // namespace kelvara
