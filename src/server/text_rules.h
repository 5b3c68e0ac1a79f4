#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvara::server {

/// The length of UTF-8 text in UTF-16 code units; nothing when the text is not valid UTF-8 or
/// holds a control character.
std::optional<int> printable_utf16_length(std::string_view text);

/// The key under which names are unique: compatibility forms and case folded, invisible
/// characters dropped and runs of spaces made one, so that names that look alike share a key.
std::string name_key(std::string_view name);

/// Why a new name cannot be taken, for the player; nothing when it can. A name must be valid
/// UTF-8 with no control or direction-changing characters, and show something once its spaces and
/// invisible characters are left out.
std::optional<std::string> name_problem(std::string_view name);

/// A public id or name sent by a client: 1 to `max` bytes of printable ASCII.
bool is_plain_token(std::string_view text, std::size_t max);

}  // namespace kelvara::server
