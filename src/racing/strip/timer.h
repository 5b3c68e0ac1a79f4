#pragma once

#include <array>
#include <string>

namespace kelvara::engine::ui {
class text_mesh;
}

namespace kelvara {

/// One lane's row of the timing board.
struct timer {
  static constexpr std::size_t digit_count = 5;

  /// From the tens to the thousandths. The time is cut off, never rounded up.
  static std::array<int, digit_count> digits_of(float seconds);
  /// Whole thousandths, cut off toward zero as the board cuts them.
  static int thousandths_of(float seconds);

  void Reset();
  void update(float seconds);

  std::array<engine::ui::text_mesh*, digit_count> digits{};
  /// Holds the time of a run that has finished.
  bool locked = false;
};

/// A time in seconds as the strip's board shows it, such as "13.562s", so that every slip and list
/// agrees with what was seen at the finish.
std::string board_time(float seconds);

}  // namespace kelvara
