#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/prelude.h"
#include "protocol/backend.h"
#include "services/backend/backend_service.h"

namespace kelvara {

/// The social sign-in: an account of name and passphrase on the game's own server, whose token the
/// backend accepts for its social sign-in and link. The token lives in memory only.
class zu_facebook : public component {
 public:
  struct access_token {
    std::string user_id;
    std::string token_string;
  };

  /// What the player typed into the sign-in dialog; `create` makes a new account.
  struct credentials {
    std::string name;
    std::string passphrase;
    bool create = false;
  };

  /// Opens the sign-in dialog, bound by the settings screen. The dialog calls its answer once with
  /// the typed credentials, or with none when the player cancelled.
  std::function<void(std::function<void(std::optional<credentials>)> answer)> EVENT_ask_credentials;
  /// Shows a message to the player; bound at start-up.
  std::function<void(std::string text)> tell_player;
  event<> EVENT_facebook_login_success;

  void fb_init();
  void load_metadata() { fb_init(); }
  /// Asks for credentials, then signs in on the server. Nothing when already signed in.
  void fb_login();
  /// Signs in with credentials the player has typed; the dialog's answer.
  void fb_login_with(const credentials& typed);
  /// `error` says why there is no result, when the server gave a reason.
  void fb_login_CALLBACK(std::optional<protocol::social_sign_in_result> result,
                         const std::optional<services::service_error>& error = std::nullopt);
  void fb_force_logout();

  bool fb_is_initialized() const { return initialized; }
  bool fb_is_logged_in() const { return token.has_value(); }
  const std::optional<access_token>& fb_current_access_token() const { return token; }
  bool login_running() const { return running; }

  /// What the player is told when the server could not be asked, or gave no reason.
  static constexpr const char* login_failed_text =
      "Something went wrong while signing in: the server could not be reached. Please try again "
      "later.";
  static constexpr const char* wrong_credentials_text = "The name or the passphrase is wrong.";
  static constexpr const char* missing_credentials_text =
      "Type your name and your passphrase to sign in.";

 private:
  bool initialized = false;
  bool running = false;
  std::optional<access_token> token;
  std::shared_ptr<const int> life = std::make_shared<const int>(0);
};

}  // namespace kelvara
