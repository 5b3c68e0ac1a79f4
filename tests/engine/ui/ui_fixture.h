#pragma once

#include <gmock/gmock.h>

#include "engine/core/world.h"
#include "engine/render/draw_list.h"
#include "engine/ui/ui.h"
#include "playtest/player/player.h"

namespace kelvara::engine::ui {

/// An empty 1280x720 canvas and someone to press it.
class ui_fixture : public ::testing::Test {
 protected:
  void point(pointer_phase phase, vec2 pixel, int pointer = mouse_pointer) {
    input().push(pointer_event{phase, pointer, pixel});
    actor.step();
  }
  draw_list draw() {
    scene.settle();
    draw_list list;
    the<screen_layer>().paint(list);
    return list;
  }

  world scene;
  canvas& screen = add<canvas>(scene.root(), "canvas");
  playtest::player actor;
};

/// Matches an element by its left, bottom, width and height in screen pixels.
MATCHER_P4(occupies, left, bottom, width, height, "") {
  const box area = arg->screen_bounds();
  const vec4 found{area.min, area.size()};
  *result_listener << "is at " << found.x << ", " << found.y << ", " << found.z << " x " << found.w;
  return glm::distance(found, vec4(left, bottom, width, height)) < 0.01f;
}

}  // namespace kelvara::engine::ui
