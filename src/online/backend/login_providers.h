#pragma once

#include <functional>
#include <string>

#include "online/backend/zu_playfab_error.h"

namespace kelvara {

class zu_playfab;

/// What the sign-in and link calls share: the call id, single flight (a second request while one
/// is out is refused), and the failure handling that logs the call's error line once and reports
/// through the family's own result record.
class zu_playfab_provider {
 public:
  virtual ~zu_playfab_provider() = default;

  /// Reports a failure that did not come from the server (the game is offline).
  virtual void playfab_unexpected_error(const std::string& what);
  virtual void playfab_error_HANDLER(const services::service_error& error);

  const std::string API_ID;
  bool waiting_for_callback() const { return _waiting_for_callback; }

 protected:
  zu_playfab_provider(zu_playfab& owner, std::string api_id);

  /// The single-flight test: false while a request is out, else marks one out.
  bool begin();
  /// Clears the flag, logs the line and reports the failure.
  void on_error(const std::string& error_to_log, std::string error_message,
                std::optional<services::service_error> error_result);
  virtual void report_failure(std::string error_message,
                              std::optional<services::service_error> error_result) = 0;

  /// Sends one request; the answer goes to `on_success` or to `playfab_error_HANDLER`. Offline,
  /// the request fails at once and nothing is sent.
  template <typename Request, typename Result, typename Success>
  bool send(void (services::backend_service::*call)(const Request&, services::reply<Result>),
            const Request& request, Success on_success);

  zu_playfab& owner;
  bool _waiting_for_callback = false;
};

/// One sign-in call of the backend.
class zu_playfab_login_provider : public zu_playfab_provider {
 public:
  zu_playfab_login_provider(zu_playfab& owner, std::string api_id,
                            std::function<void(zu_playfab_login_result)> login_callback);

  /// False, with nothing sent, while a sign-in is out.
  virtual bool login();
  virtual void playfab_login_HANDLER(protocol::login_result result);

  std::function<void(zu_playfab_login_result)> login_callback;

  static const protocol::info_request _login_info_params;

 protected:
  void report_failure(std::string error_message,
                      std::optional<services::service_error> error_result) override;
};

/// Signs in by this install's device id and secret; makes the account when missing.
class zu_playfab_device_login_provider : public zu_playfab_login_provider {
 public:
  zu_playfab_device_login_provider(zu_playfab& owner,
                                   std::function<void(zu_playfab_login_result)> login_callback);
  bool login() override;
};

/// Signs in by the social account's token; never makes an account.
class zu_playfab_facebook_login_provider : public zu_playfab_login_provider {
 public:
  zu_playfab_facebook_login_provider(zu_playfab& owner,
                                     std::function<void(zu_playfab_login_result)> login_callback);
  bool login() override;
  /// A rejected token also signs the player out of the social account.
  void playfab_error_HANDLER(const services::service_error& error) override;
};

/// One account-link call.
class zu_playfab_link_auth_provider : public zu_playfab_provider {
 public:
  zu_playfab_link_auth_provider(zu_playfab& owner, std::string api_id,
                                std::function<void(zu_playfab_result)> auth_link_callback);

  /// False, with nothing sent, while a link is out.
  virtual bool link();

  std::function<void(zu_playfab_result)> auth_link_callback;

 protected:
  void on_link_success();
  void report_failure(std::string error_message,
                      std::optional<services::service_error> error_result) override;
};

/// Moves this device to the signed-in account.
class zu_playfab_link_device_provider : public zu_playfab_link_auth_provider {
 public:
  zu_playfab_link_device_provider(zu_playfab& owner,
                                  std::function<void(zu_playfab_result)> auth_link_callback);
  bool link() override;
};

/// Moves the social account to the signed-in account.
class zu_playfab_link_facebook_provider : public zu_playfab_link_auth_provider {
 public:
  zu_playfab_link_facebook_provider(zu_playfab& owner,
                                    std::function<void(zu_playfab_result)> auth_link_callback);
  bool link() override;
};

}  // namespace kelvara
