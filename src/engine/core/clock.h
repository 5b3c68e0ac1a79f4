#pragma once

#include <cstdint>

namespace kelvara::engine {

/// Seconds in one physics step: exact in a float, and fine enough to time a race.
inline constexpr float fixed_delta_time = 1.0f / 128;

/// The world's time. It never reads a system clock: whoever steps the world says how much passed.
class frame_clock {
 public:
  /// Game time per real second; 0 pauses the game.
  float time_scale = 1;

  /// Game time: scaled, and dropping what a very long frame could not catch up on.
  double time() const { return time_; }
  float delta_time() const { return delta_time_; }

  double real_time() const { return real_time_; }
  float real_delta_time() const { return real_delta_time_; }

  /// The game time of the latest fixed step.
  double fixed_time() const { return fixed_time_; }
  /// How far this frame lies past the latest fixed step, as a share of a step.
  float interpolation() const { return static_cast<float>(time_ - fixed_time_) / fixed_delta_time; }

  std::int64_t frame() const { return frame_; }

  void begin_frame(float real_seconds);
  /// Moves on by one fixed step, if one is due.
  bool take_fixed_step();

 private:
  double time_ = 0;
  double real_time_ = 0;
  double fixed_time_ = 0;
  float delta_time_ = 0;
  float real_delta_time_ = 0;
  std::int64_t frame_ = 0;
};

/// The current world's clock.
frame_clock& clock();

}  // namespace kelvara::engine
