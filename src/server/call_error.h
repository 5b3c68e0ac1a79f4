#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "protocol/backend.h"

namespace kelvara::server {

/// A call refused for a reason the client is told: one of `protocol::error_code` and a message
/// for people. Never carries a secret.
struct call_error : std::runtime_error {
  int code;

  call_error(int error_code, const std::string& message)
      : std::runtime_error(message), code(error_code) {}
};

/// The name that goes with a code, such as "AccountNotFound".
std::string_view error_name(int code);
/// The HTTP status that goes with a code.
int http_status(int code);

}  // namespace kelvara::server
