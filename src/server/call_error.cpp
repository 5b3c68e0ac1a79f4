/*
 * Looks up the name and the HTTP status that go with an error code. Both functions go through row,
 * so they read the same table entry and cannot disagree. The names are string literals, so the
 * returned views stay valid as long as the program runs.
 */
#include "server/call_error.h"

#include <array>
#include <utility>

namespace kelvara::server {
namespace {

namespace code = protocol::error_code;

struct code_row {
  int code;
  std::string_view name;
  int status;
};

// A code without a row here is answered as InternalError with 500. internal_error must stay last,
// because row falls back to the last entry.
constexpr std::array codes{
    code_row{code::invalid_request, "InvalidRequest", 400},
    code_row{code::account_not_found, "AccountNotFound", 404},
    code_row{code::not_authenticated, "NotAuthenticated", 401},
    code_row{code::invalid_social_token, "InvalidSocialToken", 401},
    code_row{code::social_service_error, "SocialServiceError", 502},
    code_row{code::name_not_available, "NameNotAvailable", 409},
    code_row{code::invalid_credentials, "InvalidCredentials", 401},
    code_row{code::too_many_attempts, "TooManyAttempts", 429},
    code_row{code::not_allowed, "NotAllowed", 403},
    code_row{code::item_not_found, "ItemNotFound", 404},
    code_row{code::file_not_found, "FileNotFound", 404},
    code_row{code::file_too_large, "FileTooLarge", 413},
    code_row{code::entity_file_operation_pending, "EntityFileOperationPending", 409},
    code_row{code::function_not_found, "FunctionNotFound", 404},
    code_row{code::internal_error, "InternalError", 500},
};

const code_row& row(int wanted) {
  for (const auto& r : codes) {
    if (r.code == wanted) {
      return r;
    }
  }
  return codes.back();
}

}  // namespace

std::string_view error_name(int code) {
  return row(code).name;
}

int http_status(int code) {
  return row(code).status;
}

}  // namespace kelvara::server
