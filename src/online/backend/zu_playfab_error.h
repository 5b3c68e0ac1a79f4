#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/date_time.h"
#include "protocol/backend.h"
#include "services/backend/backend_service.h"

namespace kelvara {

/// Why a request to the backend failed: the server's own error, or one of the game's codes.
struct zu_playfab_error {
  enum class ERROR_CODE : std::int32_t {
    UNDEFINED = 0,
    SEE_PLAYFAB_ERROR = 1,
    NOT_SIGNED_IN = 2,
    IDENTICAL_REQUEST_ALREADY_PENDING = 3,
    CONFLICTING_REQUEST_IN_PROGRESS = 4,
    INVALID_PARAMETERS = 5,
    SERVER_TIME_NOT_AVAILABLE = 6,
    BOAT_CONTEST_SUBMISSION_CHECK_NOT_COMPLETED = 7,
    BOAT_CONTEST_SUBMISSION_ALREADY_EXISTS = 8,
    BOAT_CONTEST_SUBMISSIONS_CLOSED = 9,
    BOAT_CONTEST_VOTING_CLOSED = 10,
    UNEXPECTED_ERROR = 11,
    INNER_CLOUD_SCRIPT_ERROR = 12,
    BOAT_CONTEST_FILE_NOT_FOUND = 13,
    BOAT_CONTEST_BOAT_PROFILE_PROCESSING_FAILED = 14,
  };

  /// Set when the server itself failed the call.
  std::optional<services::service_error> playfab_error;
  std::string error_message;
  ERROR_CODE error_code = ERROR_CODE::SEE_PLAYFAB_ERROR;
  /// The server refused a display name that another player holds.
  bool name_taken = false;

  static zu_playfab_error of_code(ERROR_CODE code, std::string message = {});
  /// SEE_PLAYFAB_ERROR carrying the server's error.
  static zu_playfab_error of_service(services::service_error error, std::string message = {});

  /// The one text for logs and the boat-show screens.
  std::string GenerateErrorReport() const;
  /// No answer came: no server, a dropped connection, a time-out, an unreadable answer.
  bool is_connection_failure() const;
  /// The server's own words for the player, where it turned an upload away for its size.
  std::optional<std::string> upload_refusal() const;
};

/// True for a transport failure rather than the server's own refusal.
bool is_connection_failure(const services::service_error& error);

/// Logs the line of a failed backend call. A lost connection is an ordinary outcome for a game
/// whose server may go at any moment, so it is a warning; anything else is an error.
void log_call_failure(const std::optional<services::service_error>& error, const std::string& line);
void log_call_failure(const zu_playfab_error& error, const std::string& line);

/// "NOT_SIGNED_IN" and so on.
std::string to_string(zu_playfab_error::ERROR_CODE code);

/// Every backend request answers once: a result and no error, or an error and no result.
template <typename Result>
using zu_playfab_callback =
    std::function<void(std::optional<Result> result, std::optional<zu_playfab_error> error)>;

/// Tells a callback, when one is given, that its request failed.
template <typename Result>
void tell_error(const zu_playfab_callback<Result>& done, zu_playfab_error error) {
  if (done) {
    done(std::nullopt, std::move(error));
  }
}

template <typename Result>
void tell_error(const zu_playfab_callback<Result>& done, zu_playfab_error::ERROR_CODE error_code,
                std::string message = {}) {
  tell_error(done, zu_playfab_error::of_code(error_code, std::move(message)));
}

/// The common answer of a wrapper: the server's result, or its error as SEE_PLAYFAB_ERROR.
template <typename Result>
auto pass_on(zu_playfab_callback<Result> done) {
  return [done = std::move(done)](std::optional<Result> result,
                                  std::optional<services::service_error> error) {
    if (!done) {
      return;
    }
    if (error) {
      done(std::nullopt, zu_playfab_error::of_service(std::move(*error)));
    } else {
      done(std::move(result), std::nullopt);
    }
  };
}

/// Tells a callback, when one is given, its result.
template <typename Result>
void tell(const zu_playfab_callback<Result>& done, Result result) {
  if (done) {
    done(std::move(result), std::nullopt);
  }
}

/// The outcome of a whole flow: a sign-in, an account link, a file upload.
struct zu_playfab_result {
  zu_playfab_result() = default;
  zu_playfab_result(bool succeeded, std::string call, std::string message,
                    std::optional<services::service_error> error)
      : is_success(succeeded),
        api_id(std::move(call)),
        error_message(std::move(message)),
        error_result(std::move(error)) {}
  virtual ~zu_playfab_result() = default;

  bool is_success = false;
  /// The call that produced it, such as "LoginWithFacebook".
  std::string api_id;
  std::string error_message;
  std::optional<services::service_error> error_result;

  bool is_playfab_error() const { return error_result.has_value() && !is_success; }
};

struct zu_playfab_login_result : zu_playfab_result {
  zu_playfab_login_result() = default;
  zu_playfab_login_result(bool succeeded, std::string call,
                          std::optional<protocol::login_result> signed_in, std::string message,
                          std::optional<services::service_error> error)
      : zu_playfab_result(succeeded, std::move(call), std::move(message), std::move(error)),
        success_result(std::move(signed_in)) {}

  std::optional<protocol::login_result> success_result;
};

struct zu_playfab_upload_result : zu_playfab_result {
  zu_playfab_upload_result() = default;
  zu_playfab_upload_result(bool succeeded, std::string call,
                           std::optional<engine::date_time> stored_at, std::string message,
                           std::optional<services::service_error> error)
      : zu_playfab_result(succeeded, std::move(call), std::move(message), std::move(error)),
        timestamp_utc(stored_at) {}

  /// The stored file's time, in UTC.
  std::optional<engine::date_time> timestamp_utc;
};

}  // namespace kelvara
