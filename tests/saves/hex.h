#pragma once

#include <charconv>
#include <string_view>

#include "engine/core/files.h"

namespace kelvara::testing {

/// Bytes written by hand: pairs of hex digits, with 'quoted text' standing for itself.
inline engine::bytes hex(std::string_view text) {
  engine::bytes result;
  while (!text.empty()) {
    std::size_t used = 1;
    if (text.front() == '\'') {
      used = text.find('\'', 1) + 1;
      result.insert(result.end(), text.begin() + 1, text.begin() + used - 1);
    } else if (text.front() != ' ') {
      used = 2;
      std::from_chars(text.data(), text.data() + used, result.emplace_back(), 16);
    }
    text.remove_prefix(used);
  }
  return result;
}

inline std::string times(int count, std::string_view text) {
  std::string result;
  for (; count > 0; --count) {
    result += text;
  }
  return result;
}

}  // namespace kelvara::testing
