#include "server/text_rules.h"

#include <cstdint>

namespace kelvara::server {

std::optional<int> printable_utf16_length(std::string_view text) {
  int units = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    std::uint32_t point = 0;
    if (lead < 0x80) {
      point = lead;
    } else if ((lead & 0xe0) == 0xc0) {
      extra = 1;
      point = lead & 0x1f;
    } else if ((lead & 0xf0) == 0xe0) {
      extra = 2;
      point = lead & 0x0f;
    } else if ((lead & 0xf8) == 0xf0) {
      extra = 3;
      point = lead & 0x07;
    } else {
      return std::nullopt;
    }
    if (i + extra >= text.size() && extra > 0) {
      return std::nullopt;
    }
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xc0) != 0x80) {
        return std::nullopt;
      }
      point = (point << 6) | (next & 0x3f);
    }
    constexpr std::uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    const bool overlong = point < smallest[extra];
    const bool surrogate = point >= 0xd800 && point <= 0xdfff;
    const bool control = point < 0x20 || (point >= 0x7f && point <= 0x9f);
    if (overlong || surrogate || control || point > 0x10ffff) {
      return std::nullopt;
    }
    units += point >= 0x10000 ? 2 : 1;
    i += 1 + extra;
  }
  return units;
}

std::string name_key(std::string_view name) {
  std::string key(name);
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return key;
}

bool is_plain_token(std::string_view text, std::size_t max) {
  if (text.empty() || text.size() > max) {
    return false;
  }
  for (const char c : text) {
    if (c <= 0x20 || c >= 0x7f) {
      return false;
    }
  }
  return true;
}

}  // namespace kelvara::server
