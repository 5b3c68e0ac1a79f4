#pragma once

#include <array>
#include <cstdint>

namespace kelvara {

enum class transmission_type : std::int32_t { direct, gear_2, gear_3, gear_4, gear_6, gear_7 };

/// The values travel to the other player's game.
enum class transmission_gear : std::int32_t { R, N, D_1, D_2, D_3, D_4, D_5, D_6, D_7 };

constexpr int most_forward_gears = 7;

constexpr int forward_gear_count(transmission_type type) {
  constexpr std::array counts{1, 2, 3, 4, 6, most_forward_gears};
  return counts[static_cast<std::size_t>(type)];
}

/// 1 for `D_1` and so on; 0 for neutral and -1 for reverse.
constexpr int gear_number(transmission_gear gear) {
  return static_cast<int>(gear) - static_cast<int>(transmission_gear::N);
}

}  // namespace kelvara
