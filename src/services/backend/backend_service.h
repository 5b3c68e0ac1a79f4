#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/files.h"
#include "protocol/backend.h"

namespace kelvara::services {

using engine::bytes;

/// Why a call failed: the server's own error, or a transport failure with `code`
/// `connection_failed` (no server, a dropped connection, a time-out, an unreadable answer).
struct service_error {
  static constexpr int connection_failed = 2;

  int code = connection_failed;
  std::string error = "ConnectionError";
  std::string message;
  /// 0 when no answer came.
  int http_status = 0;

  /// One line for logs and messages: "<error> (<code>): <message>".
  std::string report() const;
};

template <typename Result>
using reply = std::function<void(std::optional<Result> result, std::optional<service_error> error)>;

/// The game's connection to its backend. Every call returns at once; exactly one of its reply's two
/// values is set, and the reply runs on the game's thread, inside `poll`. A reply is never run
/// from within the call that asked for it.
///
/// The sign-ins keep the session ticket that every later call carries. An answer of
/// `not_authenticated` forgets it, so the game signs in again at its next chance.
class backend_service {
 public:
  using raw_reply =
      std::function<void(std::optional<std::string> body, std::optional<service_error> error)>;

  virtual ~backend_service() = default;

  /// Sends one call's JSON body, with the session ticket when one is held.
  virtual void send(std::string_view call, std::string body, raw_reply on_reply) = 0;
  /// Plain transfers to the addresses that the file calls hand out.
  virtual void http_get(std::string url, reply<bytes> on_reply) = 0;
  virtual void http_put(std::string url, bytes body, reply<protocol::empty_result> on_reply) = 0;

  /// Calls still out.
  virtual std::size_t pending() const = 0;
  /// Runs the replies of the calls that have ended. Never waits.
  virtual void poll() = 0;

  bool is_logged_in() const { return !session_ticket_.empty(); }
  const std::string& session_ticket() const { return session_ticket_; }
  void forget_session() { session_ticket_.clear(); }

  /// One call with typed records.
  template <typename Request, typename Result>
  void request(std::string_view call, const Request& body, reply<Result> on_reply);

  void login_with_device(const protocol::device_login_request& body,
                         reply<protocol::login_result> on_reply);
  void login_with_social(const protocol::social_login_request& body,
                         reply<protocol::login_result> on_reply);
  void link_device(const protocol::link_device_request& body,
                   reply<protocol::empty_result> on_reply) {
    request(protocol::call::link_device, body, std::move(on_reply));
  }
  void link_social(const protocol::link_social_request& body,
                   reply<protocol::empty_result> on_reply) {
    request(protocol::call::link_social, body, std::move(on_reply));
  }
  void social_sign_in(const protocol::social_sign_in_request& body,
                      reply<protocol::social_sign_in_result> on_reply) {
    request(protocol::call::social_sign_in, body, std::move(on_reply));
  }
  void update_display_name(const protocol::update_display_name_request& body,
                           reply<protocol::update_display_name_result> on_reply) {
    request(protocol::call::update_display_name, body, std::move(on_reply));
  }
  void get_inventory(reply<protocol::inventory_result> on_reply) {
    request(protocol::call::get_inventory, protocol::empty_result{}, std::move(on_reply));
  }
  void consume_item(const protocol::consume_item_request& body,
                    reply<protocol::consume_item_result> on_reply) {
    request(protocol::call::consume_item, body, std::move(on_reply));
  }
  void update_statistics(const protocol::update_statistics_request& body,
                         reply<protocol::empty_result> on_reply) {
    request(protocol::call::update_statistics, body, std::move(on_reply));
  }
  void get_leaderboard(const protocol::leaderboard_request& body,
                       reply<protocol::leaderboard_result> on_reply) {
    request(protocol::call::get_leaderboard, body, std::move(on_reply));
  }
  void get_leaderboard_around_player(const protocol::leaderboard_around_player_request& body,
                                     reply<protocol::leaderboard_result> on_reply) {
    request(protocol::call::get_leaderboard_around_player, body, std::move(on_reply));
  }
  void get_time(reply<protocol::time_result> on_reply) {
    request(protocol::call::get_time, protocol::empty_result{}, std::move(on_reply));
  }
  void get_title_players(const protocol::title_players_request& body,
                         reply<protocol::title_players_result> on_reply) {
    request(protocol::call::get_title_players, body, std::move(on_reply));
  }
  void get_files(const protocol::files_request& body, reply<protocol::files_result> on_reply) {
    request(protocol::call::get_files, body, std::move(on_reply));
  }
  void initiate_file_uploads(const protocol::file_names_request& body,
                             reply<protocol::initiate_uploads_result> on_reply) {
    request(protocol::call::initiate_file_uploads, body, std::move(on_reply));
  }
  void finalize_file_uploads(const protocol::file_names_request& body,
                             reply<protocol::files_result> on_reply) {
    request(protocol::call::finalize_file_uploads, body, std::move(on_reply));
  }
  void abort_file_uploads(const protocol::file_names_request& body,
                          reply<protocol::empty_result> on_reply) {
    request(protocol::call::abort_file_uploads, body, std::move(on_reply));
  }
  void delete_files(const protocol::file_names_request& body,
                    reply<protocol::empty_result> on_reply) {
    request(protocol::call::delete_files, body, std::move(on_reply));
  }
  void set_profile_policy(const protocol::profile_policy_request& body,
                          reply<protocol::empty_result> on_reply) {
    request(protocol::call::set_profile_policy, body, std::move(on_reply));
  }
  void execute_function(const protocol::execute_function_request& body,
                        reply<protocol::execute_function_result> on_reply) {
    request(protocol::call::execute_function, body, std::move(on_reply));
  }

 protected:
  void keep_session(std::string ticket) { session_ticket_ = std::move(ticket); }

 private:
  std::string session_ticket_;
};

/// An unreadable answer, as a transport failure.
service_error unreadable_answer(std::string_view call);

/// What the player is told when the server turns an upload away for its size: the server's own
/// words, which say what the limit is (the account's files are full, or the file is too large).
/// Nothing for any other failure, which the game words itself.
std::optional<std::string> upload_refusal_for_player(const service_error& error);

template <typename Request, typename Result>
void backend_service::request(std::string_view call, const Request& body, reply<Result> on_reply) {
  // Only the ticket that the server turned away is forgotten, not one from a sign-in since.
  send(call, protocol::to_json(body),
       [this, call = std::string(call), sent_ticket = session_ticket_,
        on_reply = std::move(on_reply)](std::optional<std::string> text,
                                        std::optional<service_error> error) {
         if (error && error->code == protocol::error_code::not_authenticated &&
             session_ticket_ == sent_ticket) {
           forget_session();
         }
         if (!on_reply) {
           return;
         }
         if (error) {
           on_reply(std::nullopt, std::move(error));
           return;
         }
         std::optional<Result> result = protocol::from_json<Result>(text.value_or(""));
         if (!result) {
           on_reply(std::nullopt, unreadable_answer(call));
           return;
         }
         on_reply(std::move(result), std::nullopt);
       });
}

}  // namespace kelvara::services
