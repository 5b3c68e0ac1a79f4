/*
 * Builds, classifies and words the failure value that backend requests hand back. A failure starts
 * in one of two factories: of_code for one of the game's own codes, of_service for an error that
 * came with a call to the service, and only the second fills playfab_error. The later questions
 * hang on that field: whether the connection failed, whether an upload was refused, and which text
 * the report gives. Logging uses the same connection test to choose between warning and error.
 */
#include "online/backend/zu_playfab_error.h"

#include <array>
#include <utility>

#include "engine/core/log.h"

namespace kelvara {
namespace {

using code = zu_playfab_error::ERROR_CODE;

// to_string scans these rows from the top. A new code needs its own row and a larger array size,
// or it prints as a bare number.
constexpr std::array<std::pair<code, const char*>, 15> code_names{{
    {code::UNDEFINED, "UNDEFINED"},
    {code::SEE_PLAYFAB_ERROR, "SEE_PLAYFAB_ERROR"},
    {code::NOT_SIGNED_IN, "NOT_SIGNED_IN"},
    {code::IDENTICAL_REQUEST_ALREADY_PENDING, "IDENTICAL_REQUEST_ALREADY_PENDING"},
    {code::CONFLICTING_REQUEST_IN_PROGRESS, "CONFLICTING_REQUEST_IN_PROGRESS"},
    {code::INVALID_PARAMETERS, "INVALID_PARAMETERS"},
    {code::SERVER_TIME_NOT_AVAILABLE, "SERVER_TIME_NOT_AVAILABLE"},
    {code::BOAT_CONTEST_SUBMISSION_CHECK_NOT_COMPLETED,
     "BOAT_CONTEST_SUBMISSION_CHECK_NOT_COMPLETED"},
    {code::BOAT_CONTEST_SUBMISSION_ALREADY_EXISTS, "BOAT_CONTEST_SUBMISSION_ALREADY_EXISTS"},
    {code::BOAT_CONTEST_SUBMISSIONS_CLOSED, "BOAT_CONTEST_SUBMISSIONS_CLOSED"},
    {code::BOAT_CONTEST_VOTING_CLOSED, "BOAT_CONTEST_VOTING_CLOSED"},
    {code::UNEXPECTED_ERROR, "UNEXPECTED_ERROR"},
    {code::INNER_CLOUD_SCRIPT_ERROR, "INNER_CLOUD_SCRIPT_ERROR"},
    {code::BOAT_CONTEST_FILE_NOT_FOUND, "BOAT_CONTEST_FILE_NOT_FOUND"},
    {code::BOAT_CONTEST_BOAT_PROFILE_PROCESSING_FAILED,
     "BOAT_CONTEST_BOAT_PROFILE_PROCESSING_FAILED"},
}};

bool is_blank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

zu_playfab_error zu_playfab_error::of_code(ERROR_CODE error_code, std::string message) {
  zu_playfab_error error;
  error.error_code = error_code;
  error.error_message = std::move(message);
  return error;
}

zu_playfab_error zu_playfab_error::of_service(services::service_error error, std::string message) {
  zu_playfab_error made;
  // Read before error is moved from on the next line.
  made.name_taken = error.code == protocol::error_code::name_not_available;
  made.playfab_error = std::move(error);
  made.error_message = std::move(message);
  return made;
}

std::string zu_playfab_error::GenerateErrorReport() const {
  // The server's report wins over error_message, so a message given to of_service does not show
  // here.
  if (error_code == ERROR_CODE::SEE_PLAYFAB_ERROR && playfab_error) {
    return playfab_error->report();
  }
  if (!is_blank(error_message)) {
    return error_message;
  }
  // of_code(NOT_SIGNED_IN) without a message ends here and names the code as 'NOT_SIGNED_IN'.
  return "Playfab error: Custom ZU error code: '" + to_string(error_code) + "'.";
}

std::optional<std::string> zu_playfab_error::upload_refusal() const {
  return playfab_error ? services::upload_refusal_for_player(*playfab_error) : std::nullopt;
}

bool zu_playfab_error::is_connection_failure() const {
  // The namespace is spelled out because the member of the same name hides the free function.
  return playfab_error && kelvara::is_connection_failure(*playfab_error);
}

bool is_connection_failure(const services::service_error& error) {
  return error.code == services::service_error::connection_failed;
}

void log_call_failure(const std::optional<services::service_error>& error,
                      const std::string& line) {
  // A failure without a service error, such as NOT_SIGNED_IN, is logged as an error.
  if (error && is_connection_failure(*error)) {
    engine::log::warning("{}", line);
  } else {
    engine::log::error("{}", line);
  }
}

void log_call_failure(const zu_playfab_error& error, const std::string& line) {
  log_call_failure(error.playfab_error, line);
}

std::string to_string(zu_playfab_error::ERROR_CODE error_code) {
  for (const auto& [value, name] : code_names) {
    if (value == error_code) {
      return name;
    }
  }
  return std::to_string(static_cast<int>(error_code));
}

}  // namespace kelvara
