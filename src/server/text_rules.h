#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvara::server {

/// The length of UTF-8 text in UTF-16 code units; nothing when the text is not valid UTF-8 or
/// holds a control character.
std::optional<int> printable_utf16_length(std::string_view text);

/// The key under which names are unique: ASCII letters folded to lower case.
std::string name_key(std::string_view name);

/// A public id or name sent by a client: 1 to `max` bytes of printable ASCII.
bool is_plain_token(std::string_view text, std::size_t max);

}  // namespace kelvara::server
