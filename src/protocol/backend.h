#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the game and its server say to each other over HTTP. Every call is
//
//     POST /api/<call name>          body: the request as JSON
//     header "X-Authorization: <session ticket>" on every call but the sign-ins
//
// and is answered with status 200 and the call's result as JSON, or with a status of 400 or more
// and an `error_reply`. Entity files move by plain PUT and GET to the addresses that the file
// calls hand out; those addresses carry a one-time secret and expire.
//
// Times are milliseconds since 1970-01-01 00:00 UTC. Members that a struct marks optional may be
// left out of the JSON; every other member must be present and of its type, or the call fails
// with `invalid_request`.
namespace kelvara::protocol {

using unix_ms = std::int64_t;

// -- Calls ----------------------------------------------------------------------------------------

namespace call {
inline constexpr std::string_view login_with_device = "LoginWithAndroidDeviceID";
inline constexpr std::string_view login_with_social = "LoginWithFacebook";
inline constexpr std::string_view link_device = "LinkAndroidDeviceID";
inline constexpr std::string_view link_social = "LinkFacebookAccount";
inline constexpr std::string_view update_display_name = "UpdateUserTitleDisplayName";
inline constexpr std::string_view get_inventory = "GetUserInventory";
inline constexpr std::string_view consume_item = "ConsumeItem";
inline constexpr std::string_view update_statistics = "UpdatePlayerStatistics";
inline constexpr std::string_view get_leaderboard = "GetLeaderboard";
inline constexpr std::string_view get_leaderboard_around_player = "GetLeaderboardAroundPlayer";
inline constexpr std::string_view get_time = "GetTime";
inline constexpr std::string_view get_title_players = "GetTitlePlayersFromMasterPlayerAccountIds";
inline constexpr std::string_view get_files = "GetFiles";
inline constexpr std::string_view initiate_file_uploads = "InitiateFileUploads";
inline constexpr std::string_view finalize_file_uploads = "FinalizeFileUploads";
inline constexpr std::string_view abort_file_uploads = "AbortFileUploads";
inline constexpr std::string_view delete_files = "DeleteFiles";
inline constexpr std::string_view set_profile_policy = "SetProfilePolicy";
inline constexpr std::string_view execute_function = "ExecuteCloudScript";
/// The stand-in for a social network's sign-in: a name and passphrase kept by this server.
inline constexpr std::string_view social_sign_in = "SocialSignIn";
}  // namespace call

// -- Errors ---------------------------------------------------------------------------------------

/// The numbers that the game acts on, and those that it only shows.
namespace error_code {
inline constexpr int invalid_request = 1000;
inline constexpr int account_not_found = 1001;
inline constexpr int not_authenticated = 1074;  ///< Missing, unknown or expired session ticket.
inline constexpr int invalid_social_token = 1013;
inline constexpr int social_service_error = 1143;
inline constexpr int name_not_available = 1058;
inline constexpr int invalid_credentials = 1142;  ///< Wrong device secret or passphrase.
inline constexpr int too_many_attempts = 1199;    ///< Sign-ins or joins throttled for a while.
inline constexpr int not_allowed = 1089;          ///< Another player's file, a closed window...
inline constexpr int item_not_found = 1047;
inline constexpr int file_not_found = 1343;
inline constexpr int file_too_large = 1344;
inline constexpr int entity_file_operation_pending = 1350;
inline constexpr int function_not_found = 1376;
inline constexpr int internal_error = 1123;
}  // namespace error_code

struct error_reply {
  int code = error_code::internal_error;
  /// The code's name, such as "AccountNotFound".
  std::string error;
  std::string message;
};

// -- Limits that both sides check -----------------------------------------------------------------

inline constexpr int display_name_min = 3;  ///< UTF-16 code units.
inline constexpr int display_name_max = 25;
inline constexpr std::size_t max_request_bytes = 64 * 1024;
/// A cloud backup is refused from this size on.
inline constexpr std::size_t max_backup_bytes = 1'000'000;
inline constexpr std::size_t max_entity_file_bytes = max_backup_bytes;
inline constexpr int max_leaderboard_rows = 100;
inline constexpr std::string_view backup_file_name = "KVR_backup.zip";
inline constexpr std::string_view boat_show_file_suffix = "_BOAT_CONTEST_ENTRY.zip";
inline constexpr std::string_view fastest_times_statistic = "test_00";
inline constexpr std::string_view boat_show_statistic = "best_boat";
inline constexpr std::string_view cast_vote_function = "boat_contest_cast_vote";
inline constexpr std::string_view entity_type_title_player = "title_player_account";

// -- Sign-in and accounts -------------------------------------------------------------------------

struct entity_key {
  std::string id;
  std::string type;
};

/// What a sign-in asks to be sent back along with the session.
struct info_request {
  bool inventory = true;
  bool account_info = true;
  bool profile = true;
  bool statistics = true;
  bool title_data = true;
};

/// A device proves itself with a secret made once for each install. The server keeps only a hash
/// of it; `device_id` is the public name under which it is linked.
struct device_login_request {
  std::string device_model;
  std::string device_id;
  std::string device_secret;
  bool create_account = true;
  info_request info;
};

struct social_login_request {
  std::string access_token;
  bool create_account = false;
  info_request info;
};

struct link_device_request {
  std::string device_id;
  std::string device_secret;
  bool force_link = true;
};

struct link_social_request {
  std::string access_token;
  bool force_link = true;
};

/// The social stand-in: answers with a token that the two social calls above accept.
struct social_sign_in_request {
  std::string name;
  std::string passphrase;
  /// Makes the account when the name is free.
  bool create = false;
};

struct social_sign_in_result {
  std::string user_id;
  std::string access_token;
  unix_ms expires = 0;
};

struct account_info {
  std::string player_id;
  std::optional<std::string> social_id;
  std::optional<std::string> android_device_id;
  std::optional<std::string> ios_device_id;
  std::optional<std::string> custom_id;
};

struct player_profile {
  std::string player_id;
  std::optional<std::string> display_name;
};

struct item_instance {
  std::string item_id;
  std::string item_instance_id;
  std::optional<int> remaining_uses;
};

struct statistic_value {
  std::string statistic_name;
  int value = 0;
  int version = 0;
};

/// The title data's entry that names the match rooms' HOST:PORT, when they are not at the
/// backend's own address.
inline constexpr std::string_view room_host_title_key = "RoomHost";

struct login_payload {
  std::optional<account_info> account;
  std::optional<player_profile> profile;
  std::optional<std::vector<item_instance>> inventory;
  std::optional<std::vector<statistic_value>> statistics;
  std::optional<std::map<std::string, std::string>> title_data;
};

struct login_result {
  /// The master player account.
  std::string player_id;
  std::string session_ticket;
  /// The title player account, which owns the files.
  entity_key entity;
  unix_ms session_expires = 0;
  bool newly_created = false;
  login_payload payload;
};

struct empty_result {};

struct update_display_name_request {
  std::string display_name;
};

struct update_display_name_result {
  std::string display_name;
};

// -- Inventory ------------------------------------------------------------------------------------

struct inventory_result {
  std::vector<item_instance> inventory;
};

struct consume_item_request {
  std::string item_instance_id;
  int consume_count = 1;
};

struct consume_item_result {
  std::string item_instance_id;
  int remaining_uses = 0;
};

// -- Statistics and leaderboards ------------------------------------------------------------------

struct statistic_update {
  std::string statistic_name;
  int value = 0;
};

struct update_statistics_request {
  std::vector<statistic_update> statistics;
};

struct leaderboard_request {
  std::string statistic_name;
  int start_position = 0;
  int max_results_count = 10;
};

struct leaderboard_around_player_request {
  std::string statistic_name;
  std::string player_id;
  int max_results_count = 10;
};

struct leaderboard_row {
  std::string player_id;
  std::optional<std::string> display_name;
  int stat_value = 0;
  /// From 0.
  int position = 0;
};

struct leaderboard_result {
  std::vector<leaderboard_row> leaderboard;
  int version = 0;
  std::optional<unix_ms> next_reset;
};

struct time_result {
  unix_ms time = 0;
};

struct title_players_request {
  std::vector<std::string> master_player_account_ids;
};

struct title_players_result {
  /// By master player id; ids the server does not know are left out.
  std::map<std::string, entity_key> title_player_accounts;
};

// -- Entity files ---------------------------------------------------------------------------------

struct files_request {
  entity_key entity;
};

struct file_names_request {
  entity_key entity;
  std::vector<std::string> file_names;
};

struct file_metadata {
  std::string file_name;
  std::string download_url;
  unix_ms last_modified = 0;
  std::int64_t size = 0;
};

struct files_result {
  entity_key entity;
  std::map<std::string, file_metadata> metadata;
};

struct upload_detail {
  std::string file_name;
  std::string upload_url;
};

struct initiate_uploads_result {
  entity_key entity;
  std::vector<upload_detail> upload_details;
};

/// One statement of a profile's policy. The only one the game writes lets everyone read a file.
struct policy_statement {
  std::string action;     ///< "Read"
  std::string effect;     ///< "Allow"
  std::string principal;  ///< "*"
  std::string resource;   ///< "pfrn:data--title_player_account!<entity id>/Profile/Files/<name>"
};

struct profile_policy_request {
  entity_key entity;
  std::vector<policy_statement> statements;
};

// -- Server functions -----------------------------------------------------------------------------

struct execute_function_request {
  std::string function_name;
  /// A JSON text.
  std::string function_parameter = "{}";
  bool generate_play_stream_event = true;
  int specific_revision = 0;
};

struct script_error {
  std::string error;
  std::string message;
  std::string stack_trace;
};

struct execute_function_result {
  std::string function_name;
  /// A JSON text; absent when the function returned nothing.
  std::optional<std::string> function_result;
  std::optional<script_error> error;
};

// -- JSON -----------------------------------------------------------------------------------------

/// Writes any of the records above as JSON.
template <typename Record>
std::string to_json(const Record& record);

/// Reads one; nothing when the text is not JSON, a required member is missing, or a member has the
/// wrong type.
template <typename Record>
std::optional<Record> from_json(std::string_view text);

}  // namespace kelvara::protocol
