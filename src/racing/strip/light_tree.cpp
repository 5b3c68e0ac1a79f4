/*
 * Drives one lane's start lights, with show as the single place where lamps change. update picks
 * the lamp or digit from the time left, while blink runs a routine that flashes the prep lamp
 * until it is stopped. Disqualification outranks both: once it is set, update, stop_blink and the
 * routine leave the red light alone. Reset darkens the lights but doesn't clear that flag.
 */
#include "racing/strip/light_tree.h"

#include <cmath>

#include "engine/render/effects/lens_flare.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text_mesh.h"
#include "engine/ui/widgets/image.h"

namespace kelvara {
namespace {

struct lamp_colors {
  color dim;
  color lit;
};

constexpr lamp_colors red{color::hex(0x4A1216), color::hex(0xFF2A35)};
constexpr lamp_colors yellow{color::hex(0x4D3A10), color::hex(0xFFC21F)};
constexpr lamp_colors green{color::hex(0x10401F), color::hex(0x30FF70)};
// The order must match the signal enum, as show uses one index for lamps and colours.
constexpr std::array colors_by_signal{red, yellow, yellow, yellow, yellow, green, red};

constexpr float seconds_per_lamp = 0.5f;
constexpr float blink_seconds = 0.5f;
// The board has room for one digit.
constexpr float first_digit_seconds = 9;
constexpr float last_digit_seconds = 0.01f;

void paint(const light_tree::lamp& lamp, const lamp_colors& colors, bool lit) {
  const color shown = lit ? colors.lit : colors.dim;
  if (lamp.lens != nullptr) {
    lamp.lens->own_material().set_main_color(shown);
    // A lamp with a lens must also have a flare. The flare keeps the lit colour and is merely
    // switched on or off.
    lamp.flare->color = colors.lit;
    lamp.flare->set_enabled(lit);
  } else if (lamp.image != nullptr) {
    lamp.image->set_color(shown);
  }
}

}  // namespace

std::optional<light_tree::signal> light_tree::count_signal(float seconds_left) {
  // Runs opposite to the enum, so that the index grows with the time left.
  constexpr std::array count{signal::one, signal::two, signal::three, signal::four};
  if (seconds_left <= 0 || seconds_left > count.size() * seconds_per_lamp) {
    return std::nullopt;
  }
  // With 1.3 seconds left, 1.3 / 0.5 is 2.6, rounded up to 3, and index 2 gives signal::three.
  // Exactly 2 seconds gives signal::four; anything longer was turned away above.
  return count.at(static_cast<std::size_t>(std::ceil(seconds_left / seconds_per_lamp)) - 1);
}

void light_tree::Reset() {
  show(std::nullopt);
}

void light_tree::count_dq() {
  show(signal::dq);
  disqualified = true;
}

void light_tree::blink() {
  // Ends an earlier routine first, so that two never flash against each other.
  stop_blink();
  blinking_ = start(blink_routine());
}

void light_tree::stop_blink() {
  blinking_.stop();
  if (!disqualified) {
    Reset();
  }
}

void light_tree::update(float seconds_left) {
  if (disqualified) {
    return;
  }
  if (timer == nullptr) {
    show(count_signal(seconds_left));
  } else if (seconds_left > last_digit_seconds && seconds_left < first_digit_seconds) {
    // Rounding up shows 4 at 3.2 seconds, and the limit below 9 keeps the result to one digit.
    timer->set_text(fmt::format("{:.0f}", std::ceil(seconds_left)));
    timer->object().set_active(true);
  } else {
    Reset();
  }
}

void light_tree::show(std::optional<signal> lit) {
  for (std::size_t i = 0; i < signal_count; ++i) {
    // An empty optional equals no signal, so show(std::nullopt) dims every lamp.
    paint(lamps[i], colors_by_signal[i], lit == static_cast<signal>(i));
  }
  if (timer != nullptr) {
    // Any signal clears the digit as well; update turns it on again while counting.
    timer->object().set_active(false);
  }
}

routine light_tree::blink_routine() {
  while (!disqualified) {
    show(signal::prep);
    co_await real_seconds(blink_seconds);
    // Asked again because a disqualification may arrive during the wait, and Reset would put out
    // its red light.
    if (!disqualified) {
      Reset();
    }
    co_await real_seconds(blink_seconds);
  }
}

}  // namespace kelvara
