#pragma once

#include <string_view>

namespace kelvara::engine::ui {

constexpr bool continues_character(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

/// The byte offset of the character after the one at `offset`, or the end of the text.
constexpr std::size_t next_character(std::string_view text, std::size_t offset) {
  do {
    ++offset;
  } while (offset < text.size() && continues_character(text[offset]));
  return offset < text.size() ? offset : text.size();
}

/// The byte offset of the character before `offset`, or 0.
constexpr std::size_t previous_character(std::string_view text, std::size_t offset) {
  while (offset > 0) {
    --offset;
    if (!continues_character(text[offset])) {
      break;
    }
  }
  return offset;
}

constexpr std::size_t count_characters(std::string_view text) {
  std::size_t count = 0;
  for (const char byte : text) {
    count += continues_character(byte) ? 0 : 1;
  }
  return count;
}

}  // namespace kelvara::engine::ui
