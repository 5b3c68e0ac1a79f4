#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvara::engine {

/// An sRGB colour with straight alpha, each channel nominally 0..1.
struct color {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;

  /// From 0xRRGGBB.
  static constexpr color hex(std::uint32_t rgb, float alpha = 1) {
    const auto channel = [rgb](int shift) { return static_cast<float>(rgb >> shift & 0xFF) / 255; };
    return {channel(16), channel(8), channel(0), alpha};
  }

  /// From "#RRGGBB" or "#RRGGBBAA"; the hash is optional.
  static std::optional<color> parse(std::string_view text);

  /// "RRGGBB", or "RRGGBBAA".
  std::string to_hex(bool with_alpha = false) const;

  constexpr color with_alpha(float alpha) const { return {r, g, b, alpha}; }

  constexpr color operator+(color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr color operator-(color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr color operator*(color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
  bool operator==(const color&) const = default;
};

namespace colors {
inline constexpr color white{1, 1, 1, 1};
inline constexpr color black{0, 0, 0, 1};
inline constexpr color clear{0, 0, 0, 0};
}  // namespace colors

}  // namespace kelvara::engine
