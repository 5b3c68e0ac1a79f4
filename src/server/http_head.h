#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace kelvara::server {

/// The head of one HTTP/1.x request: its line and headers, read whole before any handler sees it.
struct request_head {
  std::string method;
  /// The target as sent, and its path without the query.
  std::string target;
  std::string path;
  int minor_version = 1;
  std::vector<std::pair<std::string, std::string>> headers;
  std::size_t content_length = 0;
  bool keep_alive = true;
  /// The client waits for "100 Continue" before it sends the body.
  bool expects_continue = false;
};

/// The longest head taken, and the most header lines in it.
inline constexpr std::size_t max_head_bytes = 16 * 1024;
inline constexpr std::size_t max_header_lines = 100;

/// Reads a head, given without the blank line that ends it. A body longer than `max_body` is
/// refused. What cannot be served comes back as the HTTP status to refuse it with: 400 for bad
/// syntax or a length that is not a plain number, 411 for a body sent without its length, 413 for
/// too long a body, 417 for an expectation not met, 431 for too many header lines, 505 for another
/// version of HTTP.
std::variant<request_head, int> parse_head(std::string_view head, std::size_t max_body);

}  // namespace kelvara::server
