/*
 * Converts colours to and from hexadecimal text, with or without alpha.
 */
#include "engine/core/color.h"

#include <charconv>

#include <fmt/core.h>

#include "engine/core/math.h"

namespace kelvara::engine {

std::optional<color> color::parse(std::string_view text) {
  if (text.starts_with('#')) {
    text.remove_prefix(1);
  }
  std::uint32_t bits = 0;
  const char* last = text.data() + text.size();
  // The length test keeps the value within 32 bits, and stopping short of the end means a
  // character that is no hex digit.
  if ((text.size() != 6 && text.size() != 8) ||
      std::from_chars(text.data(), last, bits, 16).ptr != last) {
    return std::nullopt;
  }
  // "FF800080" splits into FF8000 and an alpha of 128 / 255, about 0.5.
  return text.size() == 6 ? hex(bits) : hex(bits >> 8, static_cast<float>(bits & 0xFF) / 255);
}

std::string color::to_hex(bool with_alpha) const {
  const auto byte = [](float channel) { return std::lround(clamp01(channel) * 255); };
  const std::string rgb = fmt::format("{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b));
  return with_alpha ? fmt::format("{}{:02X}", rgb, byte(a)) : rgb;
}

}  // namespace kelvara::engine
