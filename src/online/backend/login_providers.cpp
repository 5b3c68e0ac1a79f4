/*
 * Signs the player in to the backend and links devices or Facebook accounts, with one provider
 * object for each kind of call. A derived login or link first claims the provider through begin,
 * then fills in its request and passes it to send. The answer ends in a success handler or in
 * on_error; both free the provider and then run the caller's callback, if there is one. The shared
 * base does the sending and logging, while the sign-in and link families differ in the result they
 * report.
 */
#include "online/backend/login_providers.h"

#include "engine/core/log.h"
#include "online/backend/zu_playfab.h"
#include "online/social/zu_facebook.h"

namespace kelvara {
namespace {

std::string error_line(const std::string& api_id, const std::string& report) {
  return "PlayFabError: Call '" + api_id + "' has returned error: '" + report + "'";
}

std::string social_token(const zu_playfab& owner) {
  // Gives an empty string when there is no Facebook client or it holds no current token.
  if (owner.facebook == nullptr || !owner.facebook->fb_current_access_token()) {
    return {};
  }
  return owner.facebook->fb_current_access_token()->token_string;
}

/// Whether a failed call is an ordinary outcome that the sign-in handles: the server was not
/// reached (the game plays on offline), or a social account that the backend does not know yet,
/// which the sign-in then links. Those are warnings; anything else is an error.
bool is_ordinary_failure(const std::string& api_id,
                         const std::optional<services::service_error>& error) {
  if (!error) {
    return false;
  }
  if (error->http_status == 0) {
    return true;
  }
  namespace code = protocol::error_code;
  // These codes are ordinary only for the social sign-in. The same code from link_social is logged
  // as an error.
  return api_id == protocol::call::login_with_social &&
         (error->code == code::account_not_found || error->code == code::invalid_social_token ||
          error->code == code::social_service_error);
}

void log_failure(const std::string& api_id, const std::optional<services::service_error>& error,
                 const std::string& line) {
  if (is_ordinary_failure(api_id, error)) {
    log::warning("{}", line);
  } else {
    log::error("{}", line);
  }
}

}  // namespace

// -- Shared ---------------------------------------------------------------------------------------

zu_playfab_provider::zu_playfab_provider(zu_playfab& client, std::string api_id)
    : API_ID(std::move(api_id)), owner(client) {}

// Claims the provider for one call. It returns false while an earlier call is still waiting, so a
// second tap sends nothing and gets no callback of its own. Each path that ends a call has to
// clear the flag, or the provider would refuse all later ones.
bool zu_playfab_provider::begin() {
  if (_waiting_for_callback) {
    return false;
  }
  _waiting_for_callback = true;
  return true;
}

// For failures that come without an answer from the service: the callback gets the text but no
// service error.
void zu_playfab_provider::playfab_unexpected_error(const std::string& what) {
  on_error(error_line(API_ID, what + "."), what, std::nullopt);
}

void zu_playfab_provider::playfab_error_HANDLER(const services::service_error& error) {
  const std::string report = error.report();
  // The report goes out twice: wrapped in a line that names the call for the log, and bare for the
  // callback.
  on_error(error_line(API_ID, report), report, error);
}

void zu_playfab_provider::on_error(const std::string& error_to_log, std::string error_message,
                                   std::optional<services::service_error> error_result) {
  // Cleared before the failure is reported, so that the callback may start a new call on this same
  // provider.
  _waiting_for_callback = false;
  log_failure(API_ID, error_result, error_to_log);
  report_failure(std::move(error_message), std::move(error_result));
}

// Sends one request and routes its answer. On a false return the failure has already been reported
// and the callback has run, so the caller must not report it again. The reply handler holds a
// plain pointer to this provider, which therefore has to live until the answer comes. As a
// template defined in a source file, it serves only the providers written here.
template <typename Request, typename Result, typename Success>
bool zu_playfab_provider::send(void (services::backend_service::*call)(const Request&,
                                                                       services::reply<Result>),
                               const Request& request, Success on_success) {
  services::backend_service* backend = owner.backend();
  if (backend == nullptr) {
    playfab_unexpected_error("The game is offline");
    return false;
  }
  (backend->*call)(request, owner.while_alive([this, on_success = std::move(on_success)](
                                                  std::optional<Result> result,
                                                  std::optional<services::service_error> error) {
    // A result counts as success even if an error comes with it. If neither is there, a default
    // error is passed on, so the call still ends and the provider is freed.
    if (result) {
      on_success(std::move(*result));
    } else {
      // Called through the table, so that a family's own handling is used.
      playfab_error_HANDLER(error.value_or(services::service_error{}));
    }
  }));
  return true;
}

// -- Sign-in --------------------------------------------------------------------------------------

const protocol::info_request zu_playfab_login_provider::_login_info_params{.inventory = true,
                                                                           .account_info = true,
                                                                           .profile = true,
                                                                           .statistics = true,
                                                                           .title_data = true};

zu_playfab_login_provider::zu_playfab_login_provider(
    zu_playfab& client, std::string api_id, std::function<void(zu_playfab_login_result)> done)
    : zu_playfab_provider(client, std::move(api_id)), login_callback(std::move(done)) {}

// Sends nothing itself. Derived sign-ins call it first and stop when it returns false.
bool zu_playfab_login_provider::login() {
  return begin();
}

void zu_playfab_login_provider::playfab_login_HANDLER(protocol::login_result result) {
  // As in on_error, the flag is cleared before the callback, which may then sign in again at once.
  _waiting_for_callback = false;
  if (login_callback) {
    login_callback(zu_playfab_login_result(true, API_ID, std::move(result), {}, std::nullopt));
  }
}

void zu_playfab_login_provider::report_failure(
    std::string error_message, std::optional<services::service_error> error_result) {
  // The callback is optional; without one, a failure shows only in the log.
  if (login_callback) {
    login_callback(zu_playfab_login_result(false, API_ID, std::nullopt, std::move(error_message),
                                           std::move(error_result)));
  }
}

zu_playfab_device_login_provider::zu_playfab_device_login_provider(
    zu_playfab& client, std::function<void(zu_playfab_login_result)> done)
    : zu_playfab_login_provider(client, std::string(protocol::call::login_with_device),
                                std::move(done)) {}

bool zu_playfab_device_login_provider::login() {
  if (!zu_playfab_login_provider::login()) {
    return false;
  }
  protocol::device_login_request request;
  request.device_model = owner.device.model;
  request.device_id = owner.device.id;
  request.device_secret = owner.device.secret;
  // A device sign-in may create an account, so it can also serve a player who has none yet.
  request.create_account = true;
  request.info = _login_info_params;
  // A true return means only that the request went out. Whether the sign-in worked is told through
  // the callback.
  return send(&services::backend_service::login_with_device, request,
              [this](protocol::login_result result) { playfab_login_HANDLER(std::move(result)); });
}

zu_playfab_facebook_login_provider::zu_playfab_facebook_login_provider(
    zu_playfab& client, std::function<void(zu_playfab_login_result)> done)
    : zu_playfab_login_provider(client, std::string(protocol::call::login_with_social),
                                std::move(done)) {}

bool zu_playfab_facebook_login_provider::login() {
  if (!zu_playfab_login_provider::login()) {
    return false;
  }
  protocol::social_login_request request;
  request.access_token = social_token(owner);
  // No account is created here: a social account that the backend does not know comes back as
  // account_not_found, which is_ordinary_failure expects, and can then be linked to an existing
  // player.
  request.create_account = false;
  request.info = _login_info_params;
  return send(&services::backend_service::login_with_social, request,
              [this](protocol::login_result result) { playfab_login_HANDLER(std::move(result)); });
}

void zu_playfab_facebook_login_provider::playfab_error_HANDLER(
    const services::service_error& error) {
  // Logs out of Facebook only when the token itself was refused; other errors keep the session.
  // This happens before the base handler runs the callback, so that a new attempt made there does
  // not pick up the refused token.
  if (error.code == protocol::error_code::invalid_social_token && owner.facebook != nullptr) {
    owner.facebook->fb_force_logout();
  }
  zu_playfab_login_provider::playfab_error_HANDLER(error);
}

// -- Links ----------------------------------------------------------------------------------------

zu_playfab_link_auth_provider::zu_playfab_link_auth_provider(
    zu_playfab& client, std::string api_id, std::function<void(zu_playfab_result)> done)
    : zu_playfab_provider(client, std::move(api_id)), auth_link_callback(std::move(done)) {}

bool zu_playfab_link_auth_provider::link() {
  // The link counterpart of the base login: it claims the provider, and the derived link sends the
  // request.
  return begin();
}

// The backend's answer to a link carries no data, so the callback gets just the success flag and
// the name of the call.
void zu_playfab_link_auth_provider::on_link_success() {
  _waiting_for_callback = false;
  if (auth_link_callback) {
    auth_link_callback(zu_playfab_result(true, API_ID, {}, std::nullopt));
  }
}

void zu_playfab_link_auth_provider::report_failure(
    std::string error_message, std::optional<services::service_error> error_result) {
  // Reports in the link family's own result type, which has no place for sign-in data.
  if (auth_link_callback) {
    auth_link_callback(
        zu_playfab_result(false, API_ID, std::move(error_message), std::move(error_result)));
  }
}

zu_playfab_link_device_provider::zu_playfab_link_device_provider(
    zu_playfab& client, std::function<void(zu_playfab_result)> done)
    : zu_playfab_link_auth_provider(client, std::string(protocol::call::link_device),
                                    std::move(done)) {}

bool zu_playfab_link_device_provider::link() {
  if (!zu_playfab_link_auth_provider::link()) {
    return false;
  }
  protocol::link_device_request request;
  // The same device id and secret that the device sign-in sends, so that once linked, this device
  // can sign in to the account.
  request.device_id = owner.device.id;
  request.device_secret = owner.device.secret;
  request.force_link = true;
  return send(&services::backend_service::link_device, request,
              [this](protocol::empty_result) { on_link_success(); });
}

zu_playfab_link_facebook_provider::zu_playfab_link_facebook_provider(
    zu_playfab& client, std::function<void(zu_playfab_result)> done)
    : zu_playfab_link_auth_provider(client, std::string(protocol::call::link_social),
                                    std::move(done)) {}

bool zu_playfab_link_facebook_provider::link() {
  if (!zu_playfab_link_auth_provider::link()) {
    return false;
  }
  protocol::link_social_request request;
  // The token is read at the moment of linking, so a Facebook login made after this provider was
  // built is still used.
  request.access_token = social_token(owner);
  request.force_link = true;
  return send(&services::backend_service::link_social, request,
              [this](protocol::empty_result) { on_link_success(); });
}

}  // namespace kelvara
