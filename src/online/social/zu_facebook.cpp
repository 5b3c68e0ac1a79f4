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
    log::warning("Facebook: no sign-in dialog is bound.");
    return;
  }
  EVENT_ask_credentials([this](std::optional<credentials> typed) {
    if (typed) {
      fb_login_with(*typed);
    }
  });
}

void zu_facebook::fb_login_with(const credentials& typed) {
  if (fb_is_logged_in() || running) {
    return;
  }
  services::backend_service* backend = online_backend();
  if (backend == nullptr || typed.name.empty() || typed.passphrase.empty()) {
    fb_login_CALLBACK(std::nullopt);
    return;
  }
  running = true;
  backend->social_sign_in({typed.name, typed.passphrase, typed.create},
                          [this, alive = std::weak_ptr<const int>(life)](auto result, auto) {
                            if (!alive.expired()) {
                              running = false;
                              fb_login_CALLBACK(std::move(result));
                            }
                          });
}

void zu_facebook::fb_login_CALLBACK(std::optional<protocol::social_sign_in_result> result) {
  if (!result || result->access_token.empty()) {
    if (tell_player) {
      tell_player(login_failed_text);
    }
    return;
  }
  token = access_token{result->user_id, result->access_token};
  log::message("facebook logged in successfully");
  EVENT_facebook_login_success.raise();
}

void zu_facebook::fb_force_logout() {
  token.reset();
  log::warning("Facebook: Logging out.");
}

}  // namespace kelvara
