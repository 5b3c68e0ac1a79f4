#pragma once

#include <functional>
#include <string>

#include "online/backend/zu_playfab_error.h"

namespace kelvara {

class zu_playfab;

/// One sign-in call of the backend, single flight: a second `login` while one is out is refused.
class zu_playfab_login_provider {
 public:
  zu_playfab_login_provider(zu_playfab& owner, std::string api_id,
                            std::function<void(zu_playfab_login_result)> login_callback);
  virtual ~zu_playfab_login_provider() = default;

  /// False, with nothing sent, while a sign-in is out.
  virtual bool login();
  virtual void playfab_login_HANDLER(protocol::login_result result);
  virtual void playfab_unexpected_error(const std::string& what);
  virtual void playfab_error_HANDLER(const services::service_error& error);

  const std::string API_ID;
  bool waiting_for_callback() const { return _waiting_for_callback; }
  std::function<void(zu_playfab_login_result)> login_callback;

  static const protocol::info_request _login_info_params;

 protected:
  void on_error(const std::string& error_to_log, std::string error_message,
                std::optional<services::service_error> error_result);
  /// Routes the server's answer to the two handlers.
  void on_reply(std::optional<protocol::login_result> result,
                std::optional<services::service_error> error);

  zu_playfab& owner;
  bool _waiting_for_callback = false;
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

/// One account-link call, single flight.
class zu_playfab_link_auth_provider {
 public:
  zu_playfab_link_auth_provider(zu_playfab& owner, std::string api_id,
                                std::function<void(zu_playfab_result)> auth_link_callback);
  virtual ~zu_playfab_link_auth_provider() = default;

  virtual bool link();
  virtual void playfab_unexpected_error(const std::string& what);
  virtual void playfab_error_HANDLER(const services::service_error& error);

  const std::string API_ID;
  bool waiting_for_callback() const { return _waiting_for_callback; }
  std::function<void(zu_playfab_result)> auth_link_callback;

 protected:
  void on_link_success();
  void on_error(const std::string& error_to_log, std::string error_message,
                std::optional<services::service_error> error_result);
  void on_reply(std::optional<protocol::empty_result> result,
                std::optional<services::service_error> error);

  zu_playfab& owner;
  bool _waiting_for_callback = false;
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
