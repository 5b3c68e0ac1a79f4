// Placeholder bodies, replaced topic by topic.
#include "online/backend/login_providers.h"
#include "online/backend/zu_playfab.h"
#include "online/backend/zu_playfab_file_uploader.h"
#include "online/social/zu_facebook.h"
#include "online/statistics/statistic_config.h"
#include "online/zu_mobile.h"

namespace kelvara {

namespace {
// Answers a request on the spot: the callback runs before the calling method returns, and an empty
// callback is skipped.
template <typename Result>
void not_signed_in(const zu_playfab_callback<Result>& done) {
  if (done) {
    done(std::nullopt, zu_playfab_error::of_code(zu_playfab_error::ERROR_CODE::NOT_SIGNED_IN));
  }
}
}  // namespace

// error_code replaces the default SEE_PLAYFAB_ERROR, and playfab_error stays empty. The same
// member is defined in zu_playfab_error.cpp, and a program may hold one definition of it, so the
// two cannot be linked together.
zu_playfab_error zu_playfab_error::of_code(ERROR_CODE code, std::string message) {
  zu_playfab_error error;
  error.error_code = code;
  error.error_message = std::move(message);
  return error;
}
zu_playfab_error zu_playfab_error::of_service(services::service_error error, std::string message) {
  zu_playfab_error made;
  // The code has to be read before error is moved into made.
  made.name_taken = error.code == protocol::error_code::name_not_available;
  made.playfab_error = std::move(error);
  made.error_message = std::move(message);
  return made;
}
// Gives back the stored message as it is. With no message the report is empty, and neither the
// code nor the server's error is mentioned.
std::string zu_playfab_error::GenerateErrorReport() const {
  return error_message;
}
// Gives the same empty text for every code, so codes cannot be told apart by name here.
std::string to_string(zu_playfab_error::ERROR_CODE) {
  return {};
}

// Neither handler calls upload_callback or clears _waiting_for_callback, so a flow that fails into
// one of them does not end there.
void zu_playfab_file_uploader::playfab_unexpected_error(const std::string&) {}
void zu_playfab_file_uploader::playfab_error_HANDLER(const services::service_error&) {}

zu_playfab::zu_playfab() = default;
zu_playfab::~zu_playfab() = default;
void zu_playfab::load_metadata() {}
// The co_return makes this a coroutine, which is how a routine comes to be returned from a body
// without a return statement. It finishes without signing in and does not call login_CALLBACK.
routine zu_playfab::login() {
  co_return;
}
void zu_playfab::login_CALLBACK(zu_playfab_login_result) {}
void zu_playfab::try_link_current_device() {}
void zu_playfab::try_link_facebook() {}
void zu_playfab::link_CALLBACK(zu_playfab_result) {}
void zu_playfab::REFRESH_playfab() {}
void zu_playfab::get_inventory(bool) {}
void zu_playfab::_process_statistics(const std::vector<protocol::statistic_value>&) {}
void zu_playfab::enable_cloud_save() {}
void zu_playfab::disable_cloud_save() {}
// A constant false agrees with the empty ids below and with the NOT_SIGNED_IN answers. It also
// keeps callers that check it first away from backend(), which is null here.
bool zu_playfab::playfab_is_logged_in() const {
  return false;
}
// The braces give an empty optional, not an optional that holds an empty string. The other id
// getters do the same.
std::optional<std::string> zu_playfab::user_master_id() const {
  return {};
}
std::optional<std::string> zu_playfab::user_title_id() const {
  return {};
}
std::optional<std::string> zu_playfab::linked_facebook_id() const {
  return {};
}
std::optional<std::string> zu_playfab::linked_ios_id() const {
  return {};
}
std::optional<std::string> zu_playfab::linked_android_id() const {
  return {};
}
std::optional<std::string> zu_playfab::linked_custom_id() const {
  return {};
}
std::optional<protocol::entity_key> zu_playfab::_playfab_login_entity() const {
  return {};
}
// The name is not looked at: a blank one is answered with NOT_SIGNED_IN and not
// INVALID_PARAMETERS.
void zu_playfab::update_username(const std::string&,
                                 zu_playfab_callback<protocol::update_display_name_result> done) {
  not_signed_in(done);
}
void zu_playfab::get_leaderboard(const std::string&, int, int,
                                 zu_playfab_callback<protocol::leaderboard_result> done) {
  not_signed_in(done);
}
void zu_playfab::get_leaderboard_around_player(
    const std::string&, const std::string&, int,
    zu_playfab_callback<protocol::leaderboard_result> done) {
  not_signed_in(done);
}
void zu_playfab::update_statistics(std::vector<protocol::statistic_update>,
                                   zu_playfab_callback<protocol::empty_result> done) {
  not_signed_in(done);
}
// Answers directly and does not pass through update_statistics.
void zu_playfab::update_single_statistic(protocol::statistic_update,
                                         zu_playfab_callback<protocol::empty_result> done) {
  not_signed_in(done);
}
// Leaves _running_item_consumption alone, since nothing is sent that would have to be counted down
// later.
void zu_playfab::consume_item(const std::string&, int,
                              zu_playfab_callback<protocol::consume_item_result> done) {
  not_signed_in(done);
}
void zu_playfab::execute_cloud_script(const std::string&, const std::string&,
                                      zu_playfab_callback<protocol::execute_function_result> done) {
  not_signed_in(done);
}
void zu_playfab::get_title_player_entity_keys(
    std::vector<std::string>, zu_playfab_callback<protocol::title_players_result> done) {
  not_signed_in(done);
}
void zu_playfab::check_for_cloud_updates() {}
void zu_playfab::force_upload_cloud_backup() {}
// False without touching a file or the network; download_cloud_backup does likewise.
bool zu_playfab::upload_cloud_backup() {
  return false;
}
bool zu_playfab::download_cloud_backup() {
  return false;
}
void zu_playfab::unzip_cloud_backup() {}
void zu_playfab::cleanup_cloud_backup() {}
void zu_playfab::playfab_files_ERROR_CALLBACK(const std::string&, const services::service_error&) {}
void zu_playfab::playfab_abort_uploads(const services::service_error&) {}
void zu_playfab::roll_back_interrupted_restore() {}
// Writes no archive and reports false, so a caller must not expect a file at the target.
bool zu_playfab::zip_directory(const std::string&, const std::string&, const std::string&) {
  return false;
}
bool zu_playfab::unzip_directory(const std::string&, const std::string&) {
  return false;
}
// An empty optional stands for no result, which a caller can tell apart from a result of zero
// bytes.
std::optional<engine::bytes> zu_playfab::zip_in_memory(const std::string&, const engine::bytes&) {
  return {};
}
std::optional<engine::bytes> zu_playfab::unzip_in_memory(const std::string&, const engine::bytes&,
                                                         std::size_t) {
  return {};
}
// The callback gets an error and no time, and last_server_time_utc stays empty to match.
void zu_playfab::get_server_time(bool, zu_playfab_callback<protocol::time_result> done) {
  not_signed_in(done);
}
std::optional<std::string> zu_playfab::_boat_contest_file_name() const {
  return {};
}
std::optional<engine::date_time> zu_playfab::start_of_week() const {
  return {};
}
std::optional<engine::date_time> zu_playfab::last_server_time_utc() const {
  return {};
}
// There are three outcomes: active, not active, and not known. This is the third, so test for a
// value before reading it; used as a condition, the optional tells whether it holds a value, not
// whether submissions are open.
std::optional<bool> zu_playfab::boat_contest_submission_is_active() const {
  return {};
}
// Empty is not the same as 0.0, which would be an actual time. The other contest times follow the
// same rule.
std::optional<double> zu_playfab::boat_contest_submission_time_until() const {
  return {};
}
std::optional<double> zu_playfab::boat_contest_submission_time_remaining() const {
  return {};
}
std::optional<bool> zu_playfab::boat_contest_voting_is_active() const {
  return {};
}
std::optional<double> zu_playfab::boat_contest_voting_time_until() const {
  return {};
}
std::optional<double> zu_playfab::boat_contest_voting_time_remaining() const {
  return {};
}
// A failed count reaches the callback as an error and not as a count of 0.
void zu_playfab::boat_contest_get_current_entrant_count(bool, zu_playfab_callback<int> done) {
  not_signed_in(done);
}
void zu_playfab::boat_contest_get_entries(
    int, int, zu_playfab_callback<std::vector<zu_playfab_boat_contest_entry>> done) {
  not_signed_in(done);
}
// The caller learns of the refusal twice: the callback runs first with NOT_SIGNED_IN, then false
// is returned. Code that reacts to both would handle one failure two times.
bool zu_playfab::boat_contest_submit_boat(std::shared_ptr<boat_profile>,
                                          zu_playfab_callback<engine::date_time> done, bool) {
  not_signed_in(done);
  return false;
}
void zu_playfab::_set_file_read_access(const std::string&,
                                       zu_playfab_callback<protocol::empty_result> done) {
  not_signed_in(done);
}
void zu_playfab::boat_contest_download_entry_file(
    const std::string&, zu_playfab_callback<std::shared_ptr<boat_profile>> done) {
  not_signed_in(done);
}
// The error comes with no bool at all, so it cannot be mistaken for a vote answered with false.
void zu_playfab::boat_contest_vote_for_boat(const std::string&, zu_playfab_callback<bool> done) {
  not_signed_in(done);
}
// Null is what zu_playfab_file_uploader takes to mean that the game is offline. Code that
// dereferences the result needs the sign-in check before it.
services::backend_service* zu_playfab::backend() const {
  return nullptr;
}
std::string zu_playfab::persistent_folder() const {
  return {};
}

// Any value becomes 0, and from_playfab_int returns 0 as well, so a value does not survive the way
// there and back.
int zu_statistic_config::to_playfab_int(float) const {
  return 0;
}
int zu_statistic_config::to_playfab_int(int) const {
  return 0;
}
float zu_statistic_config::from_playfab_int(int) const {
  return 0;
}
std::string zu_statistic_config::display(float) const {
  return {};
}
// Returned by reference, so the table must outlive the call; the local static is built on the
// first call and then shared. It is empty, so a lookup has to cope with a missing key.
const std::map<KVR_STATISTIC, zu_statistic_config>& kvr_playfab_statistic_config::map() {
  static const std::map<KVR_STATISTIC, zu_statistic_config> table;
  return table;
}
// All statistics share this one default-built entry, static for the same reason as the table
// above.
const zu_statistic_config& kvr_playfab_statistic_config::of(KVR_STATISTIC) {
  static const zu_statistic_config none;
  return none;
}
protocol::statistic_update kvr_playfab_statistic_config::pack_stat(KVR_STATISTIC, float) {
  return {};
}
zu_leaderboard_entry kvr_playfab_statistic_config::unpack_stat(KVR_STATISTIC,
                                                               const protocol::leaderboard_row&) {
  return {};
}
// An empty list is the case in which the post_defaults that takes a zu_playfab returns without
// sending anything.
std::vector<protocol::statistic_update> kvr_playfab_statistic_config::missing_defaults(
    const std::vector<protocol::statistic_value>&) {
  return {};
}
void kvr_playfab_statistic_config::post_defaults(
    const std::optional<std::vector<protocol::statistic_value>>&) {}
// Joins prefix and id with no separator and no length check: "A1B2" gives "KELVARAA1B2". A long id
// makes a long name, so the limits that update_username applies are not ensured here.
std::string default_display_name(const std::string& player_id) {
  return "KELVARA" + player_id;
}

// Marks the object as initialized with no other work, so the flag does not show that a login is
// possible.
void zu_facebook::fb_init() {
  initialized = true;
}
void zu_facebook::fb_login() {}
void zu_facebook::fb_login_with(const credentials&) {}
void zu_facebook::fb_login_CALLBACK(std::optional<protocol::social_sign_in_result>) {}
// Drops the token and leaves initialized set, so fb_init need not run again afterwards. A second
// call finds no token and changes nothing.
void zu_facebook::fb_force_logout() {
  token.reset();
}

// Null for any id, so callers have to test the pointer before they use it.
const prize_tier* find_prize_tier(const std::string&) {
  return nullptr;
}
void zu_mobile::init() {}
void zu_mobile::handle_inventory_update(const std::vector<protocol::item_instance>&) {}
// The consumed item, its result and its error are all ignored, so nothing is granted or logged
// from here.
void zu_mobile::item_consumed_HANDLER(const protocol::item_instance&,
                                      const std::optional<protocol::consume_item_result>&,
                                      const std::optional<zu_playfab_error>&) {}
void zu_mobile::link(const std::string&) {}
void zu_mobile::facebook_group() {}
void zu_mobile::facebook_app() {}
void zu_mobile::hyperlink_terms() {}
void zu_mobile::hyperlink_privacy() {}
void zu_mobile::hyperlink_rating() {}
void zu_mobile::send_message(const std::string&) {}
void zu_mobile::save_screenshot() {}
std::string zu_mobile::screenshot_location() const {
  return {};
}

}  // namespace kelvara
