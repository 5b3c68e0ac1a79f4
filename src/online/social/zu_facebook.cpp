/*
 * Signs the player in with a name and passphrase on the game's own server. fb_login() asks for
 * credentials through the bound dialog, fb_login_with() sends them, and fb_login_CALLBACK() either
 * keeps the token and raises the success event or tells the player what went wrong.
 */
#include "online/social/zu_facebook.h"

#include "online/backend/online_backend.h"

namespace kelvara {

void zu_facebook::fb_init() {
  // Nothing to wait for: the sign-in is the game's own server.
  initialized = true;
}

void zu_facebook::fb_login() {
  if (fb_is_logged_in() || running) {
    return;
  }
  if (!EVENT_ask_credentials) {
    log::warning("Sign-in: no sign-in dialog is bound.");
    return;
  }
  EVENT_ask_credentials([this](std::optional<credentials> typed) {
    if (typed) {
      fb_login_with(*typed);
    }
  });
}

void zu_facebook::fb_login_with(const credentials& typed) {
  // Checked again because the dialog takes time, and fb_login_with() can also be called directly.
  if (fb_is_logged_in() || running) {
    return;
  }
  if (typed.name.empty() || typed.passphrase.empty()) {
    if (tell_player) {
      tell_player(missing_credentials_text);
    }
    return;
  }
  services::backend_service* backend = online_backend();
  if (backend == nullptr) {
    // Takes the same path as a failed request, so the player gets the general failure text.
    fb_login_CALLBACK(std::nullopt);
    return;
  }
  // Set before the call: if the answer came during it, setting this afterwards would leave the
  // flag stuck on.
  running = true;
  backend->social_sign_in({typed.name, typed.passphrase, typed.create},
                          [this, alive = std::weak_ptr<const int>(life)](auto result, auto error) {
                            // The answer may outlive this component. `life` goes with it, so the
                            // check must come before any member is touched.
                            if (!alive.expired()) {
                              running = false;
                              fb_login_CALLBACK(std::move(result), error);
                            }
                          });
}

namespace {

/// The game's own words for what went wrong with its sign-in.
std::string failure_text(const std::optional<services::service_error>& error) {
  if (!error || error->code == services::service_error::connection_failed) {
    return zu_facebook::login_failed_text;
  }
  if (error->code == protocol::error_code::invalid_credentials) {
    return zu_facebook::wrong_credentials_text;
  }
  // The server's own reason, such as a name that is taken or a passphrase too short.
  return error->message.empty() ? zu_facebook::login_failed_text : error->message;
}

}  // namespace

void zu_facebook::fb_login_CALLBACK(std::optional<protocol::social_sign_in_result> result,
                                    const std::optional<services::service_error>& error) {
  // A result with an empty token counts as a failure too, and gets the general text.
  if (!result || result->access_token.empty()) {
    if (tell_player) {
      tell_player(failure_text(result ? std::nullopt : error));
    }
    return;
  }
  // Stored before the event is raised, so listeners already find the player signed in.
  token = access_token{result->user_id, result->access_token};
  log::message("Signed in with a name and passphrase.");
  EVENT_facebook_login_success.raise();
}

void zu_facebook::fb_force_logout() {
  token.reset();
  log::warning("Sign-in: logging out.");
}

}  // namespace kelvara
