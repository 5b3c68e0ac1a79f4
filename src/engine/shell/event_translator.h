#pragma once

#include <cstdint>
#include <map>

#include "engine/core/input.h"

union SDL_Event;
struct SDL_TouchFingerEvent;

namespace kelvara::engine {

class world;

/// Turns SDL's events into a world's input.
class event_translator {
 public:
  explicit event_translator(world& target) : world_{target} {}

  /// The window's size in the units of the mouse.
  ivec2 window_points{1, 1};

  void handle(const SDL_Event& event);

 private:
  void mouse(pointer_phase phase, int x, int y);
  void finger(pointer_phase phase, const SDL_TouchFingerEvent& event);
  /// From a share of the window counted from its top left.
  vec2 to_pixels(vec2 share) const;

  world& world_;
  std::map<std::pair<std::int64_t, std::int64_t>, int> finger_ids_;  // by device and finger
  int last_finger_id_ = mouse_pointer;
};

}  // namespace kelvara::engine
