/*
 * Runs the player's session with the backend: start-up, sign-in, account linking, inventory
 * refresh and the cloud-save switch. `load_metadata` builds the providers and starts `login`,
 * which picks the social or device provider; answers come back through `login_CALLBACK` and
 * `link_CALLBACK`. A successful sign-in is kept in `_playfab_login_data`, which the id getters
 * read and a finished link updates. The `_running_` flags keep a second request of the same kind
 * from starting, so each path that ends a request has to clear its flag.
 */
#include "online/backend/zu_playfab.h"

#include "engine/core/world.h"
#include "framework/menus/zu_menu.h"
#include "framework/zu.h"
#include "online/backend/login_providers.h"
#include "online/backend/online_backend.h"
#include "online/backend/zu_playfab_file_uploader.h"
#include "online/social/zu_facebook.h"
#include "online/statistics/statistic_config.h"
#include "saves/data_manager.h"
#include "saves/zu_save.h"

namespace kelvara {
namespace {

constexpr double seconds_per_minute = 60;

bool same_id(const std::optional<std::string>& id, const std::string& wanted) {
  return id && *id == wanted;
}

bool blank(const std::optional<std::string>& text) {
  // Missing, empty and made only of spaces or tabs all count as blank, so such a display name is
  // replaced at sign-in.
  return !text || text->find_first_not_of(" \t") == std::string::npos;
}

}  // namespace

zu_playfab::zu_playfab() {
  boat_to_bytes = [](const boat_profile& boat) -> std::optional<engine::bytes> {
    engine::bytes data = DataManager::BYTES_boat_save(boat);
    // Empty output is turned into no value, so callers can tell a boat that gave no bytes from
    // real data.
    if (data.empty()) {
      return std::nullopt;
    }
    return data;
  };
  boat_from_bytes = [](const engine::bytes& data) -> std::shared_ptr<boat_profile> {
    if (DataManager::instance == nullptr) {
      return nullptr;
    }
    return DataManager::instance->BYTES_boat_load(data);
  };
}

zu_playfab::~zu_playfab() = default;

services::backend_service* zu_playfab::backend() const {
  return online_backend();
}

double zu_playfab::real_time() const {
  return engine::clock().real_time();
}

zu_save* zu_playfab::core_save() const {
  // A save set directly on this object takes priority over the game core's. Before either exists
  // the result is null, which callers have to check.
  if (save != nullptr) {
    return save;
  }
  return zu::core != nullptr ? zu::core->save : nullptr;
}

// -- Start-up -------------------------------------------------------------------------------------

void zu_playfab::load_metadata() {
  _running_inventory_update = false;
  _running_login_stuff = false;
  _running_cloud_stuff = false;
  _playfab_active_upload_file_name.clear();
  // Counted from zero on the real-time clock, so an unforced inventory request waits one full
  // interval; the sign-in payload can supply the inventory before that.
  _next_inventory_update_time = inventory_update_frequency_minutes * seconds_per_minute;

  // Emptied before listening, so loading again does not leave two handlers that would each answer
  // the same prompt.
  _prompt_cloud_sync_overwrite_CALLBACK.clear();
  _prompt_cloud_sync_overwrite_no_CALLBACK.clear();
  _prompt_cloud_sync_overwrite_CALLBACK.listen([this] { unzip_cloud_backup(); });
  _prompt_cloud_sync_overwrite_no_CALLBACK.listen([this] { answer_restore_no(); });
  if (facebook != nullptr) {
    facebook->EVENT_facebook_login_success.listen([this] { start(login()); });
  }

  const auto on_login = [this](zu_playfab_login_result result) {
    login_CALLBACK(std::move(result));
  };
  const auto on_link = [this](zu_playfab_result result) { link_CALLBACK(std::move(result)); };
  // The providers share one answer handler per kind, which tells the calls apart by the `api_id`
  // in the result. They must exist before `login` runs below.
  _facebook_login_provider = std::make_unique<zu_playfab_facebook_login_provider>(*this, on_login);
  _device_login_provider = std::make_unique<zu_playfab_device_login_provider>(*this, on_login);
  _facebook_linker = std::make_unique<zu_playfab_link_facebook_provider>(*this, on_link);
  _device_linker = std::make_unique<zu_playfab_link_device_provider>(*this, on_link);

  _boat_contest_last_entrant_count_refresh_time = -1000000;
  _server_time_last_refresh_time = -1000000;
  _boat_contest_submission_range =
      zu_day_of_week_range(day_of_week::monday, day_of_week::tuesday, 1, 1, _week_start_day);
  // On the server's UTC clock, entries are open from Monday 01:00 to Tuesday 23:00 and voting from
  // Wednesday 00:00 to Sunday 18:00, so the two windows do not overlap.
  _boat_contest_voting_range =
      zu_day_of_week_range(day_of_week::wednesday, day_of_week::sunday, 0, 6, _week_start_day);

  // Comes before sign-in, because `login` can lead to a cloud check, and the old save files have
  // to be back in place by then.
  roll_back_interrupted_restore();
  start(login());
}

// -- Sign-in --------------------------------------------------------------------------------------

routine zu_playfab::login() {
  if (_running_login_stuff || backend() == nullptr) {
    co_return;
  }
  // Raised before the wait below, so another `login` started while this one is suspended returns
  // at once.
  _running_login_stuff = true;
  const double noted = engine::clock().time();
  // Gives the social service time to initialise, since whether it is signed in decides the branch
  // below. The time limit lets the device sign-in go ahead if it never becomes ready.
  co_await until([this, noted] {
    return facebook == nullptr || facebook->fb_is_initialized() ||
           engine::clock().time() - noted > max_login_wait_time_seconds;
  });

  const bool social = facebook != nullptr && facebook->fb_is_logged_in();
  const bool signed_in = playfab_is_logged_in();
  // Already signed in with this same social account linked, so no request is needed. A signed-in
  // player whose linked id differs or is missing goes to the social sign-in instead.
  if (social && signed_in &&
      same_id(linked_facebook_id(), facebook->fb_current_access_token()->user_id)) {
    // No provider answers on this path, so the flag is cleared by hand.
    _running_login_stuff = false;
    enable_cloud_save();
    check_for_cloud_updates();
  } else if (social) {
    _facebook_login_provider->login();
  } else if (signed_in) {
    _running_login_stuff = false;
  } else {
    _device_login_provider->login();
  }
  // A refused provider has a request out already: its answer clears the flag.
}

void zu_playfab::login_CALLBACK(zu_playfab_login_result result) {
  _running_login_stuff = false;
  if (!result.is_success || !result.success_result) {
    // These social failures have a fallback: link the social account to the session already open,
    // or sign in by device. Because the social call is required here, a failed device sign-in does
    // not start another one.
    const bool handled = result.api_id == protocol::call::login_with_social &&
                         result.error_result &&
                         (result.error_result->code == protocol::error_code::account_not_found ||
                          result.error_result->code == protocol::error_code::invalid_social_token ||
                          result.error_result->code == protocol::error_code::social_service_error);
    if (!handled) {
      return;
    }
    if (playfab_is_logged_in()) {
      try_link_facebook();
    } else {
      _running_login_stuff = true;
      // When the provider returns false, the flag stays up only if a request is still out, since
      // that request's answer will clear it. Otherwise it drops, so that a later `login` is not
      // blocked.
      if (!_device_login_provider->login()) {
        _running_login_stuff = _device_login_provider->waiting_for_callback();
      }
    }
    return;
  }

  // Compared before the next statement overwrites the kept data. A first sign-in also counts as
  // another account.
  const bool other_account =
      !_playfab_login_data || _playfab_login_data->player_id != result.success_result->player_id;
  _playfab_login_data = std::move(result.success_result);
  if (other_account) {
    // Another account's entry says nothing of this one's.
    _has_submitted_boat = false;
    _submitted_boat_week.reset();
  }
  // This refers into the kept sign-in data rather than copying it, so that data must not be
  // replaced while the rest of this method runs.
  const protocol::login_payload& payload = _playfab_login_data->payload;
  // The backend may send its players to match rooms that run apart from it.
  remember_room_host(payload.title_data);

  // Each kind of sign-in links the other identity: a social sign-in attaches this device, and a
  // device sign-in attaches the social account if one is signed in.
  if (result.api_id == protocol::call::login_with_social) {
    try_link_current_device();
  } else if (result.api_id == protocol::call::login_with_device) {
    try_link_facebook();
  }
  // Done before the test below, so an account with a social link gets its cloud check at this same
  // sign-in.
  if (login_payload_has_social()) {
    enable_cloud_save();
  }
  if (zu_save* data = core_save(); data != nullptr && data->cloud_sync_enabled) {
    check_for_cloud_updates();
  }
  if (!payload.profile || blank(payload.profile->display_name)) {
    // The name is derived from the account's id and stored in the local save; the menu is
    // refreshed only if it already exists.
    if (zu_save* data = core_save()) {
      const std::string id =
          payload.account ? payload.account->player_id : _playfab_login_data->player_id;
      data->username = default_display_name(id);
      data->save_core_data();
      if (zu::core != nullptr && zu::core->menu != nullptr) {
        zu::core->menu->update_top_bar();
      }
    }
  }
  if (payload.inventory && !payload.inventory->empty()) {
    EVENT_inventory_available.raise(*payload.inventory);
  }
  // Missing statistics are treated as an empty list, which clears the submitted flag and still
  // goes through posting the defaults. It has to precede the server-time request, whose answer
  // leads to a check of `_stat_has_best_boat`.
  _process_statistics(payload.statistics.value_or(std::vector<protocol::statistic_value>{}));
  get_server_time(true, [this](auto time, auto) {
    if (time) {
      check_submission_of_this_week();
    }
  });
  // Raised last, so listeners find the account data and links already handled. The server-time
  // answer may still be on its way.
  EVENT_playfab_login_success.raise();
}

void zu_playfab::_process_statistics(const std::vector<protocol::statistic_value>& statistics) {
  const std::string& best_boat =
      kvr_playfab_statistic_config::of(KVR_STATISTIC::BEST_BOAT).playfab_statistic_id;
  _stat_has_best_boat = std::any_of(statistics.begin(), statistics.end(), [&](const auto& value) {
    return value.statistic_name == best_boat;
  });
  // The statistic alone may be last week's: the entry file of this week decides.
  if (!_stat_has_best_boat) {
    _has_submitted_boat = false;
  }
  kvr_playfab_statistic_config::post_defaults(*this, statistics);
}

void zu_playfab::check_submission_of_this_week() {
  const auto week_file = _boat_contest_file_name();
  const auto entity = _playfab_login_entity();
  services::backend_service* connection = backend();
  // Without the statistic there is no entry to look for, so the file request is skipped.
  if (!_stat_has_best_boat || !week_file || !entity || connection == nullptr) {
    return;
  }
  connection->get_files(
      {*entity}, while_alive([this, week = *week_file](auto files, auto error) {
        // On an error both fields below keep their earlier values.
        if (error) {
          log_call_failure(
              error, "PlayFabError: Call 'GetFiles' has returned error: '" + error->report() + "'");
          return;
        }
        _has_submitted_boat = files->metadata.contains(week);
        // The week is stored with the answer because the answer holds for that week's file only.
        _submitted_boat_week = week;
      }));
}

bool zu_playfab::login_payload_has_social() const {
  return linked_facebook_id().has_value();
}

// -- Links ----------------------------------------------------------------------------------------

void zu_playfab::try_link_current_device() {
  if (!playfab_is_logged_in()) {
    return;
  }
  const std::string& own = device.id;
  // The device may be recorded under any of the three id kinds; one match means it is already
  // linked.
  if (same_id(linked_ios_id(), own) || same_id(linked_android_id(), own) ||
      same_id(linked_custom_id(), own)) {
    return;
  }
  const auto& account = _playfab_login_data->payload.account;
  if (account && !account->ios_device_id && !account->android_device_id && !account->custom_id &&
      !_running_cloud_stuff) {
    // The account has never been on a device: this device's save goes up first, unless the cloud
    // holds a copy that the player must be asked about.
    cloud_check(true);
  }
  // Requested whether or not a cloud check was started. If a link is already out, the provider
  // refuses this one and nothing is sent.
  _device_linker->link();
}

void zu_playfab::try_link_facebook() {
  if (!playfab_is_logged_in() || facebook == nullptr || !facebook->fb_is_logged_in()) {
    return;
  }
  // Also true when no social id is linked yet, because `same_id` returns false for a missing id.
  if (!same_id(linked_facebook_id(), facebook->fb_current_access_token()->user_id)) {
    _facebook_linker->link();
  }
}

void zu_playfab::link_CALLBACK(zu_playfab_result result) {
  if (result.is_success && result.api_id == protocol::call::link_social) {
    // Copying the new id into the kept data lets `linked_facebook_id` report the link without
    // another sign-in. The token is checked again because the player may have left the social
    // account while the request was out.
    if (_playfab_login_data && _playfab_login_data->payload.account && facebook != nullptr &&
        facebook->fb_current_access_token()) {
      _playfab_login_data->payload.account->social_id =
          facebook->fb_current_access_token()->user_id;
    }
    enable_cloud_save();
    if (playfab_is_logged_in() && !_running_cloud_stuff) {
      cloud_check(true);
    }
  } else if (result.is_success && result.api_id == protocol::call::link_device &&
             _playfab_login_data && _playfab_login_data->payload.account) {
    // With the own id recorded, `try_link_current_device` returns early next time and the account
    // no longer looks as if it had never been on a device.
    _playfab_login_data->payload.account->android_device_id = device.id;
  }
  // Raised for failures as well, so listeners have to look at the success value.
  EVENT_account_link_complete.raise(result.is_success, result.api_id);
}

// -- Refresh and inventory ------------------------------------------------------------------------

void zu_playfab::REFRESH_playfab() {
  if (playfab_is_logged_in()) {
    check_for_cloud_updates();
    get_inventory(false);
    get_server_time(false, nullptr);
  } else {
    start(login());
  }
}

void zu_playfab::get_inventory(bool force) {
  // These conditions hold even for a forced request: an update already out, or items still being
  // consumed, blocks it. `force` skips only the interval test below.
  if (!playfab_is_logged_in() || _running_inventory_update || _running_item_consumption > 0) {
    return;
  }
  if (_next_inventory_update_time > real_time() && !force) {
    return;
  }
  _running_inventory_update = true;
  // Set when the request goes out, not when it is answered, so a failed call also waits the full
  // interval before the next unforced one.
  _next_inventory_update_time =
      real_time() + inventory_update_frequency_minutes * seconds_per_minute;
  backend()->get_inventory(while_alive([this](auto result, auto error) {
    // Cleared before the error test, otherwise one failed call would block later updates.
    _running_inventory_update = false;
    if (error) {
      log_call_failure(error, "PlayFabError: Call 'GetUserInventory' has returned error: '" +
                                  error->report() + "'");
      return;
    }
    // An empty inventory is not announced, so listeners keep what they last received.
    if (!result->inventory.empty()) {
      EVENT_inventory_available.raise(result->inventory);
    }
  }));
}

void zu_playfab::enable_cloud_save() {
  zu_save* data = core_save();
  // Acts only on a change, so repeated calls from sign-in and linking do not write the core save
  // again.
  if (data != nullptr && !data->cloud_sync_enabled) {
    data->cloud_sync_enabled = true;
    data->save_core_data();
  }
}

void zu_playfab::disable_cloud_save() {
  zu_save* data = core_save();
  if (data != nullptr && data->cloud_sync_enabled) {
    data->cloud_sync_enabled = false;
    data->save_core_data();
    // Runs only when the setting goes from on to off, after the new value is saved.
    cleanup_cloud_backup();
  }
}

// -- Sign-in state --------------------------------------------------------------------------------

bool zu_playfab::playfab_is_logged_in() const {
  services::backend_service* connection = backend();
  // Asks the connection itself, whereas the id getters below read the answer kept from the last
  // successful sign-in.
  return connection != nullptr && connection->is_logged_in();
}

std::optional<std::string> zu_playfab::user_master_id() const {
  if (!_playfab_login_data) {
    return std::nullopt;
  }
  return _playfab_login_data->player_id;
}

std::optional<std::string> zu_playfab::user_title_id() const {
  // An empty entity id is reported as no id, the same rule `_playfab_login_entity` applies before
  // file calls.
  if (!_playfab_login_data || _playfab_login_data->entity.id.empty()) {
    return std::nullopt;
  }
  return _playfab_login_data->entity.id;
}

std::optional<std::string> zu_playfab::linked_facebook_id() const {
  if (!_playfab_login_data || !_playfab_login_data->payload.account) {
    return std::nullopt;
  }
  return _playfab_login_data->payload.account->social_id;
}

std::optional<std::string> zu_playfab::linked_ios_id() const {
  if (!_playfab_login_data || !_playfab_login_data->payload.account) {
    return std::nullopt;
  }
  return _playfab_login_data->payload.account->ios_device_id;
}

std::optional<std::string> zu_playfab::linked_android_id() const {
  if (!_playfab_login_data || !_playfab_login_data->payload.account) {
    return std::nullopt;
  }
  return _playfab_login_data->payload.account->android_device_id;
}

std::optional<std::string> zu_playfab::linked_custom_id() const {
  if (!_playfab_login_data || !_playfab_login_data->payload.account) {
    return std::nullopt;
  }
  return _playfab_login_data->payload.account->custom_id;
}

std::optional<protocol::entity_key> zu_playfab::_playfab_login_entity() const {
  if (!_playfab_login_data || _playfab_login_data->entity.id.empty()) {
    return std::nullopt;
  }
  return _playfab_login_data->entity;
}

}  // namespace kelvara
