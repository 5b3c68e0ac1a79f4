#include "engine/core/clock.h"

#include <algorithm>

#include "engine/core/world.h"

namespace kelvara::engine {
namespace {

// After a stall the game slows down rather than running ever more steps to catch up.
constexpr float longest_game_frame = 0.25f;

}  // namespace

void frame_clock::begin_frame(float real_seconds) {
  ++frame_;
  real_delta_time_ = real_seconds;
  real_time_ += real_seconds;
  delta_time_ = std::min(real_seconds, longest_game_frame) * time_scale;
  time_ += delta_time_;
}

bool frame_clock::take_fixed_step() {
  if (fixed_time_ + fixed_delta_time > time_) {
    return false;
  }
  fixed_time_ += fixed_delta_time;
  return true;
}

frame_clock& clock() {
  return world::current().clock;
}

}  // namespace kelvara::engine
