/*
 * Turns the raw text of a request head into a `request_head`, or into the HTTP status to refuse it
 * with. `parse_head` passes one view of the text to `next_line` again and again, and each call
 * cuts a line off its front: the first goes to `read_request_line`, the rest are read as headers.
 * The first fault found ends the reading, so the order of the checks decides which status is
 * returned. The helpers work on views into the caller's text; only what is stored in the head is
 * copied, so the result may outlive that text.
 */
#include "server/http_head.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace kelvara::server {
namespace {

constexpr int bad_request = 400;
constexpr int length_required = 411;
constexpr int too_large = 413;
constexpr int expectation_failed = 417;
constexpr int too_many_headers = 431;
constexpr int version_not_supported = 505;
/// Enough digits for any length a body may have here, and few enough never to overflow.
constexpr std::size_t max_length_digits = 15;

// The cast matters: `isalnum` is undefined for a negative `char`, which bytes from 0x80 up can be.
bool is_token_char(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 ||
         std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool is_token(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, is_token_char);
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

/// Whether a comma-separated header value holds `token`, as Connection lists its options.
bool lists(std::string_view value, std::string_view token) {
  while (!value.empty()) {
    const auto comma = value.find(',');
    if (equal_ignoring_case(trimmed(value.substr(0, comma)), token)) {
      return true;
    }
    // After the last piece the value becomes empty, which ends the loop.
    value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
  }
  return false;
}

/// A Content-Length: decimal digits alone. Signs, exponents, lists and spaces inside are refused.
std::optional<std::size_t> length_of(std::string_view value) {
  // The digit limit counts leading zeros too, so sixteen zeros are refused although their value
  // would fit.
  if (value.empty() || value.size() > max_length_digits ||
      !std::ranges::all_of(value, [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  std::size_t length = 0;
  for (const char digit : value) {
    length = length * 10 + static_cast<std::size_t>(digit - '0');
  }
  return length;
}

bool has_control_chars(std::string_view text) {
  return std::ranges::any_of(text, [](char c) {
    const auto u = static_cast<unsigned char>(c);
    // Tab is let through, as are bytes from 0x80 up.
    return (u < 0x20 && c != '\t') || u == 0x7f;
  });
}

/// Splits off the next line, ending in CRLF or a lone LF.
std::string_view next_line(std::string_view& rest) {
  const auto end = rest.find('\n');
  // Without a newline `end` is npos, and `substr` then takes all that is left as the last line.
  std::string_view line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  if (!line.empty() && line.back() == '\r') {
    line.remove_suffix(1);
  }
  return line;
}

/// "METHOD /target HTTP/1.x"; the status to refuse it with otherwise.
int read_request_line(std::string_view line, request_head& head) {
  const auto first_space = line.find(' ');
  const auto last_space = line.rfind(' ');
  // Equal positions mean a single space, as in "GET /", so a part is missing.
  if (first_space == std::string_view::npos || first_space == last_space) {
    return bad_request;
  }
  const auto method = line.substr(0, first_space);
  const auto target = line.substr(first_space + 1, last_space - first_space - 1);
  const auto version = line.substr(last_space + 1);
  // The target spans the outermost spaces: "GET /a b HTTP/1.1" gives "/a b", refused here for its
  // space. Tab needs this search too, since `has_control_chars` allows it.
  if (!is_token(method) || target.empty() || target.front() != '/' ||
      target.find_first_of(" \t") != std::string_view::npos || has_control_chars(target)) {
    return bad_request;
  }
  if (!version.starts_with("HTTP/")) {
    return bad_request;
  }
  // The match is exact: "HTTP/2.0" gets 505, while "http/1.1" has already failed the prefix test
  // with 400.
  if (version != "HTTP/1.1" && version != "HTTP/1.0") {
    return version_not_supported;
  }
  head.method = method;
  head.target = target;
  head.path = target.substr(0, target.find('?'));
  head.minor_version = version.back() - '0';
  return 0;
}

}  // namespace

std::variant<request_head, int> parse_head(std::string_view text, std::size_t max_body) {
  if (text.size() > max_head_bytes) {
    return too_many_headers;
  }
  request_head head;
  if (const int refused = read_request_line(next_line(text), head); refused != 0) {
    return refused;
  }
  std::optional<std::size_t> length;
  // HTTP/1.0 closes unless a Connection header asks for keep-alive; HTTP/1.1 stays open unless one
  // says close.
  bool close = head.minor_version == 0;
  while (!text.empty()) {
    const auto line = next_line(text);
    if (head.headers.size() >= max_header_lines) {
      return too_many_headers;
    }
    const auto colon = line.find(':');
    // A name runs to its colon with no space before it; folded lines went out with HTTP/1.0.
    if (colon == std::string_view::npos || !is_token(line.substr(0, colon))) {
      return bad_request;
    }
    const auto name = line.substr(0, colon);
    const auto value = trimmed(line.substr(colon + 1));
    if (has_control_chars(value)) {
      return bad_request;
    }
    if (equal_ignoring_case(name, "Content-Length")) {
      const auto parsed = length_of(value);
      // Two lengths that differ leave the body's end in doubt.
      if (!parsed || (length && *length != *parsed)) {
        return bad_request;
      }
      length = parsed;
    } else if (equal_ignoring_case(name, "Transfer-Encoding")) {
      // Refused whatever its value, so Content-Length alone sets where a body ends.
      return length_required;
    } else if (equal_ignoring_case(name, "Connection")) {
      // Within one header close wins: "keep-alive, close" closes. An earlier close lasts until a
      // later Connection line lists keep-alive without close.
      close = lists(value, "close") || (close && !lists(value, "keep-alive"));
    } else if (equal_ignoring_case(name, "Expect")) {
      if (!equal_ignoring_case(value, "100-continue")) {
        return expectation_failed;
      }
      head.expects_continue = true;
    }
    head.headers.emplace_back(name, value);
  }
  head.content_length = length.value_or(0);
  // Tested after the loop, so a fault in any header is reported before an overlong body.
  if (head.content_length > max_body) {
    return too_large;
  }
  head.keep_alive = !close;
  // With no body to send, the client has nothing to wait for, so the expectation is dropped.
  head.expects_continue = head.expects_continue && head.content_length > 0;
  return head;
}

}  // namespace kelvara::server
