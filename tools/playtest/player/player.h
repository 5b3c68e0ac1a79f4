#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "engine/core/input.h"
#include "playtest/player/screen_reader.h"

namespace kelvara::playtest {

/// Something that the player tried and could not do. Its text says what was on the screen.
struct stuck : std::runtime_error {
  explicit stuck(const std::string& problem) : runtime_error(problem + "\n" + describe_screen()) {}
};

/// Plays the current world as a person would: it only sends input events and lets time pass.
/// Controls are named as for `find_control`; pixels count from the screen's bottom left.
class player {
 public:
  static constexpr float frame_seconds = 1.0f / 60;

  /// How long it waits for a control to appear, in seconds, before it is `stuck`.
  float patience = 10;
  /// While this is true, frames take as long as they claim to, so that a server or a peer keeps up.
  std::function<bool()> in_real_time = [] { return false; };
  /// Called after each step with how long the game's update took; a bench draws and times here.
  std::function<void(std::chrono::nanoseconds update)> after_step;

  void step();
  void wait(float seconds);
  void until(const std::function<bool()>& done, const std::string& what, float limit = 120);
  /// Until `text` is part of a visible text, in any letter case.
  void until(const std::string& text, float limit = 120);

  bool sees(std::string_view text) const;
  /// There, and pressable as it stands or once scrolled into the window.
  bool can_press(std::string_view control) const;

  /// Waits for the control and scrolls it wholly into the window; returns a pixel on it. Fails on
  /// a control that stays partly outside the window or under something else.
  vec2 reach(const std::string& control);
  void tap(const std::string& control) { tap(reach(control)); }
  void tap(vec2 pixel);
  /// Each hold takes a finger of its own, so that several controls can be held at once.
  void hold(const std::string& control);
  void release(const std::string& control);
  /// Comes to rest before letting go, so that nothing is flung.
  void drag(vec2 from, vec2 to);
  void turn_wheel(vec2 pixel, float notches);

  void key(engine::key code);
  void key_down(engine::key code);
  void key_up(engine::key code);
  void type(const std::string& text);

  /// Lets panels finish easing in, then saves a PNG. Where nothing draws, it only waits.
  void shot(const std::string& path);

 private:
  void point(engine::pointer_phase phase, vec2 pixel, int pointer = engine::mouse_pointer);
  /// Whether the page moved.
  bool scroll_towards(ui::element& target);
  /// Drags a ground that pans, such as the globe, to bring `target` nearer the middle; whether it
  /// moved.
  bool pan_towards(ui::control& ground, ui::element& target);

  std::map<std::string, engine::touch> fingers_;
  int last_finger_ = engine::mouse_pointer;
  std::chrono::steady_clock::time_point last_frame_;
};

}  // namespace kelvara::playtest
