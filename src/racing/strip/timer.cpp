/*
 * Cuts a time to whole thousandths in one place, then splits them into the board's digits or into
 * text, so that both show the same figure. While `locked` is set `update` changes nothing, until
 * `Reset` clears it.
 */
#include "racing/strip/timer.h"

#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "engine/core/scene_object.h"
#include "engine/ui/text_mesh.h"

namespace kelvara {

int timer::thousandths_of(float seconds) {
  return static_cast<int>(seconds * 1000);
}

std::string board_time(float seconds) {
  const int thousandths = timer::thousandths_of(seconds);
  // The sign is handled apart: -250 thousandths has 0 whole seconds, which would lose the minus of
  // "-0.250s".
  const int whole = std::abs(thousandths);
  return fmt::format("{}{}.{:03}s", thousandths < 0 ? "-" : "", whole / 1000, whole % 1000);
}

std::array<int, timer::digit_count> timer::digits_of(float seconds) {
  const int milliseconds = thousandths_of(seconds);
  return {milliseconds / 10000, milliseconds / 1000 % 10, milliseconds / 100 % 10,
          milliseconds / 10 % 10, milliseconds % 10};
}

void timer::Reset() {
  locked = false;
  for (engine::ui::text_mesh* digit : digits) {
    digit->object().set_active(false);
  }
}

void timer::update(float seconds) {
  if (locked) {
    return;
  }
  const auto values = digits_of(seconds);
  for (std::size_t place = 0; place < digit_count; ++place) {
    digits[place]->set_text(std::to_string(values[place]));
    // Only a zero in the tens place is hidden: 9500 thousandths shows as 9, 5, 0, 0.
    digits[place]->object().set_active(place > 0 || values[place] != 0);
  }
}

}  // namespace kelvara
