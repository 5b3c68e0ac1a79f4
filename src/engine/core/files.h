#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvara::engine {

using bytes = std::vector<std::uint8_t>;

inline bytes to_bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

inline std::string to_text(std::span<const std::uint8_t> data) {
  return {data.begin(), data.end()};
}

/// The whole file, or nothing when it is missing, cannot be read or is larger than `most_bytes`.
std::optional<bytes> read_file(const std::string& path, std::uintmax_t most_bytes = UINTMAX_MAX);

/// Replaces the file so that a crash leaves either the old contents or the new, readable by its
/// owner alone. A failure is logged with its reason and leaves the old contents.
[[nodiscard]] bool replace_file(const std::string& path, std::span<const std::uint8_t> contents);

/// The names in a folder that end in `suffix`, sorted; none for a missing folder.
std::vector<std::string> list_folder(const std::string& path, std::string_view suffix = {});

}  // namespace kelvara::engine
