#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/math.h"

namespace kelvara::engine {

// clang-format off
enum class key {
  none,
  a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z,
  space, enter, escape, tab, backspace, del, left, right, up, down, home, end, f12,
  count
};
// clang-format on

/// The enumerator's name, and back again in any case; `key::none` for an unknown name.
std::string_view key_name(key code);
key key_from_name(std::string_view name);

inline constexpr int mouse_pointer = 0;

enum class pointer_phase { down, move, up, cancel };

/// The mouse with its main button, or a finger (any id but `mouse_pointer`).
/// Positions are in screen pixels from the bottom left corner.
struct pointer_event {
  pointer_phase phase = pointer_phase::move;
  int id = mouse_pointer;
  vec2 position;
};

struct wheel_event {
  float notches = 0;  // positive away from the player
};

struct key_event {
  key code = key::none;
  bool down = true;
  bool repeat = false;
};

struct text_event {
  std::string text;
};

using input_event = std::variant<pointer_event, wheel_event, key_event, text_event>;

struct touch {
  int id = 0;
  vec2 position;
  vec2 delta;  // since the last frame
};

/// What the player is doing. Events pushed between frames all take effect as the next one begins.
class input_state {
 public:
  void push(input_event event) { queued_.push_back(std::move(event)); }
  /// Lets go of every key and cancels every pointer, as when the window loses focus.
  void release_all();
  void begin_frame();

  /// This frame's events, in order.
  const std::vector<input_event>& events() const { return events_; }

  bool key_held(key code) const { return held_[static_cast<std::size_t>(code)]; }
  bool key_pressed(key code) const { return pressed_[static_cast<std::size_t>(code)]; }

  vec2 mouse_position() const { return mouse_position_; }
  bool mouse_held() const { return mouse_held_; }
  float wheel() const { return wheel_; }
  const std::vector<touch>& touches() const { return touches_; }

  /// In g; nothing on a device with no accelerometer.
  std::optional<vec3> acceleration;
  /// Set while a text field has the focus, so that the shell can offer a keyboard.
  bool wants_text = false;

 private:
  void apply(const pointer_event& event);
  void apply(const key_event& event);

  std::vector<input_event> queued_;
  std::vector<input_event> events_;
  std::bitset<static_cast<std::size_t>(key::count)> held_;
  std::bitset<static_cast<std::size_t>(key::count)> pressed_;
  std::vector<touch> touches_;
  vec2 mouse_position_;
  bool mouse_held_ = false;
  bool release_queued_ = false;
  float wheel_ = 0;
};

/// The current world's input.
input_state& input();

}  // namespace kelvara::engine
