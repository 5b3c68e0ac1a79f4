/*
 * Holds the two sign-ins, which store the session ticket before the caller's reply runs, and the
 * helpers that make or word a service_error.
 */
#include "services/backend/backend_service.h"

#include <fmt/format.h>

namespace kelvara::services {

std::string service_error::report() const {
  return fmt::format("{} ({}): {}", error, code, message);
}

service_error unreadable_answer(std::string_view call) {
  // The other fields keep their defaults, so http_status is 0 even though an answer came, and
  // report begins "ConnectionError (2): ".
  return service_error{.message = fmt::format("The answer to {} could not be read.", call)};
}

std::optional<std::string> upload_refusal_for_player(const service_error& error) {
  // Only an answer of the server's own carries its words; a transport failure has the game's.
  if (error.code != protocol::error_code::file_too_large || error.http_status == 0 ||
      error.message.empty()) {
    return std::nullopt;
  }
  return error.message;
}

void backend_service::login_with_device(const protocol::device_login_request& body,
                                        reply<protocol::login_result> on_reply) {
  // The types are spelled out because Result cannot be deduced from a lambda.
  request<protocol::device_login_request, protocol::login_result>(
      protocol::call::login_with_device, body,
      [this, on_reply = std::move(on_reply)](auto result, auto error) {
        if (result) {
          // Kept before the reply, which may move the result away or send calls that need the
          // ticket.
          keep_session(result->session_ticket);
        }
        // The lambda passed to request is never empty, so its own check cannot catch an empty
        // on_reply.
        if (on_reply) {
          on_reply(std::move(result), std::move(error));
        }
      });
}

void backend_service::login_with_social(const protocol::social_login_request& body,
                                        reply<protocol::login_result> on_reply) {
  request<protocol::social_login_request, protocol::login_result>(
      protocol::call::login_with_social, body,
      [this, on_reply = std::move(on_reply)](auto result, auto error) {
        // A failed sign-in stores no ticket.
        if (result) {
          keep_session(result->session_ticket);
        }
        if (on_reply) {
          on_reply(std::move(result), std::move(error));
        }
      });
}

}  // namespace kelvara::services
