#pragma once

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include "protocol/backend.h"
#include "server/calendar.h"
#include "server/call_error.h"
#include "server/clock.h"
#include "server/store.h"
#include "server/throttle.h"

namespace kelvara::server {

/// Who makes a call: the account behind a valid session ticket.
struct caller {
  std::string player_id;
  std::string entity_id;
};

/// One side of a two-player race that the room host saw through.
struct room_race_side {
  /// The account the room host knows the player as (by the session ticket it gave).
  std::string account;
  std::string address;
  std::string nick_name;
  /// As the fastest times store it; 0 when this side's time may not be taken.
  std::int32_t fastest_value = 0;
};

/// The game's backend without its transport: accounts, inventory, statistics and leaderboards,
/// entity files and the boat show's vote. Every call either answers or throws `call_error`; it
/// may be called from many threads at once.
class backend {
 public:
  struct options {
    unix_ms session_ms = day_ms;
    unix_ms social_token_ms = 7 * day_ms;
    /// How long a file's upload or download address works.
    unix_ms transfer_ms = 15 * 60 * 1000;
    /// Failed sign-ins to one device or account from one address: past this, that address waits.
    throttle::limits sign_in_limits;
    /// Failed sign-ins to one device or account from everywhere: past this, addresses that have
    /// never signed in to it wait, and those that have go on signing in.
    throttle::limits account_sign_in_limits{.failures = 20, .window_ms = 60 * 60'000};
    /// How long after its last sign-in to a device or account an address still counts as one that
    /// signed in there: addresses change hands.
    unix_ms known_address_ms = 90 * day_ms;
    /// Failed passphrases and unknown social tokens by client address, across all accounts: past
    /// this the address waits for accounts that it has never signed in to.
    throttle::limits address_sign_in_limits{.failures = 50, .window_ms = 10 * 60'000};
    /// New social accounts, by client address: each creation or attempt at one counts.
    throttle::limits account_creation_limits{.failures = 5, .window_ms = 10 * 60'000};
    /// New accounts made by a device's first sign-in, by client address: an hour's and a day's.
    throttle::limits device_accounts_hourly{.failures = 30, .window_ms = 60 * 60'000};
    throttle::limits device_accounts_daily{.failures = 100, .window_ms = 24 * 60 * 60'000};
    /// Bytes that one account may keep in files, finished and uploading together.
    std::int64_t storage_quota_bytes = 8 * 1024 * 1024;
    /// How long after a race its players may post the times they ran in it.
    unix_ms race_claim_ms = 10 * 60'000;
    /// How long a fastest time waits for its race's report while that race is finishing: the
    /// player's own run may reach the room host a moment after the time reaches this server.
    unix_ms race_report_wait_ms = 2000;
    /// How long a race may stay finishing, its second run awaited, before nobody waits for it.
    unix_ms race_finishing_ms = 60'000;
    /// HOST:PORT of the match rooms that players are sent to, in the sign-in's title data; empty
    /// when they are at this server's own address.
    std::string room_host;
    /// Whether the server removes file bytes that no record names when it starts. A room host that
    /// shares a backend's data folder must not: the backend may be between writing bytes and
    /// recording them.
    bool sweep_files = true;
  };

  /// Opens the data folder and runs a weekly reset that was missed while the server was down.
  backend(const std::filesystem::path& folder, const server::clock& clock, options options);
  backend(const std::filesystem::path& folder, const server::clock& clock)
      : backend(folder, clock, options{}) {}
  /// The same on a store of any kind, which other servers may share.
  backend(server::store store, const server::clock& clock, options options);
  backend(server::store store, const server::clock& clock)
      : backend(std::move(store), clock, options{}) {}

  /// Resets the leaderboards when a Monday 00:00 UTC has passed since the last reset. Cheap when
  /// nothing is due; run before every call.
  void run_due_resets();

  // Sign-in and accounts. `address` is the client's, for the throttle.
  protocol::login_result login_with_device(const protocol::device_login_request& request,
                                           const std::string& address);
  protocol::login_result login_with_social(const protocol::social_login_request& request,
                                           const std::string& address);
  protocol::social_sign_in_result social_sign_in(const protocol::social_sign_in_request& request,
                                                 const std::string& address);
  /// The account of a session ticket, or `not_authenticated`.
  caller authenticate(std::string_view ticket);
  protocol::empty_result link_device(const caller& who,
                                     const protocol::link_device_request& request,
                                     const std::string& address);
  protocol::empty_result link_social(const caller& who,
                                     const protocol::link_social_request& request,
                                     const std::string& address);
  protocol::update_display_name_result update_display_name(
      const caller& who, const protocol::update_display_name_request& request);

  protocol::inventory_result get_inventory(const caller& who);
  protocol::consume_item_result consume_item(const caller& who,
                                             const protocol::consume_item_request& request);

  /// A fastest time other than 0 is taken only from a race that the room host saw this caller's
  /// account run, with that time.
  protocol::empty_result update_statistics(const caller& who,
                                           const protocol::update_statistics_request& request,
                                           const std::string& address);
  /// Keeps the sides of a finished two-player race, whose players may then post their times.
  void record_room_race(const std::string& room, const std::vector<room_race_side>& sides);
  /// Notes the sides of a two-player race whose first run is in; their times come with the report.
  void record_room_race_finishing(const std::string& room,
                                  const std::vector<room_race_side>& sides);
  /// Whether a newcomer's invite reward to this rival is still unpaid; marks it paid if so. Both
  /// are accounts, and never the same one.
  bool take_invite_reward(const std::string& newcomer_account, const std::string& rival_account);

  protocol::leaderboard_result get_leaderboard(const protocol::leaderboard_request& request);
  protocol::leaderboard_result get_leaderboard_around_player(
      const caller& who, const protocol::leaderboard_around_player_request& request);

  protocol::time_result get_time() const { return {clock_.now()}; }
  protocol::title_players_result get_title_players(const protocol::title_players_request& request);

  // Entity files. `base_url` is "http(s)://host:port" as the client reached the server.
  protocol::files_result get_files(const caller& who, const protocol::files_request& request,
                                   std::string_view base_url);
  protocol::initiate_uploads_result initiate_file_uploads(
      const caller& who, const protocol::file_names_request& request, std::string_view base_url);
  protocol::files_result finalize_file_uploads(const caller& who,
                                               const protocol::file_names_request& request,
                                               std::string_view base_url);
  protocol::empty_result abort_file_uploads(const caller& who,
                                            const protocol::file_names_request& request);
  protocol::empty_result delete_files(const caller& who,
                                      const protocol::file_names_request& request);
  protocol::empty_result set_profile_policy(const caller& who,
                                            const protocol::profile_policy_request& request);
  /// The bytes sent to an upload address; kept durably before this returns.
  void put_file(std::string_view token, std::string_view bytes);
  /// The bytes behind a download address.
  std::string get_file(std::string_view token);

  protocol::execute_function_result execute_function(
      const caller& who, const protocol::execute_function_request& request);

  /// The database and files, for tools that fill it directly.
  server::store& store() { return store_; }

 private:
  protocol::login_result sign_in(sql::database& db, const std::string& player_id,
                                 bool newly_created, const protocol::info_request& info);
  std::string new_player(sql::database& db);
  /// A social account known by a valid access token, and the account it is linked to.
  struct social_account {
    std::string user_id;
    std::optional<std::string> player_id;
  };
  /// Refuses a throttled address, and counts an unknown or expired token against it as a failed
  /// attempt (`invalid_social_token`).
  social_account social_account_of(sql::database& db, std::string_view access_token,
                                   const std::string& address);
  /// Refuses a sign-in to `account` ("device:..." or "social:...") from the address key `from`
  /// after too many failures from there, or, unless that address has signed in to it before, after
  /// too many to the account from everywhere (or, `across_accounts`, from there to any account).
  void refuse_if_throttled(const std::string& account, const std::string& from,
                           bool across_accounts);
  void count_failure(const std::string& account, const std::string& from, bool across_accounts);
  /// Whether the address key `from` has signed in to `account`, and noting that it has.
  bool signed_in_from(const std::string& account, const std::string& from);
  void note_sign_in(sql::database& db, const std::string& account, const std::string& from);
  /// A passphrase hash of no account: a sign-in under an unknown name verifies against it, so that
  /// it takes as long as one under a known name. Made at first use.
  const std::string& stand_in_passphrase_hash();

  void reset_week(sql::database& db, unix_ms week_start);
  /// Brings the name keys of accounts (and the invite rewards) made under an older rule in line,
  /// once.
  void fold_name_keys();
  /// How a race claim ended: the time taken, none to take yet while a race of the caller's is
  /// finishing, or none to take.
  enum class claim { taken, finishing, refused };
  /// Marks a race result of this caller's with this time as used.
  claim claim_race_time(sql::database& db, const caller& who, std::int32_t value);
  std::vector<protocol::statistic_value> statistics_of(sql::database& db,
                                                       const std::string& player_id);
  std::vector<protocol::item_instance> inventory_of(sql::database& db,
                                                    const std::string& player_id);
  protocol::files_result files_of(sql::database& db, const std::string& entity_id, bool only_public,
                                  std::string_view base_url);
  void check_own_entity(const caller& who, const protocol::entity_key& entity) const;
  /// Where a named file's bytes are held: an open upload, or a finished file.
  enum class held_as { upload, file };
  /// Removes the caller's named uploads or files and the bytes they held.
  protocol::empty_result drop_named(const caller& who, const protocol::file_names_request& request,
                                    held_as kind);
  std::string cast_vote(const caller& who, std::string_view parameter);
  /// What an entity holds as this week's boat-show entry.
  enum class entry { missing, not_a_boat, boat };
  entry entry_of(sql::database& db, const std::string& entity_id, unix_ms now);

  server::store store_;
  const server::clock& clock_;
  options options_;
  throttle throttle_;
  throttle account_throttle_;
  throttle address_throttle_;
  throttle creation_throttle_;
  throttle device_hourly_throttle_;
  throttle device_daily_throttle_;
  std::once_flag stand_in_hash_made_;
  std::string stand_in_hash_;
  std::atomic<unix_ms> last_reset_week_{0};
};

/// Whether a file name is one the server keeps: [A-Za-z0-9._-], 1 to 64 long, no leading dot.
bool is_flat_file_name(std::string_view name);

}  // namespace kelvara::server
