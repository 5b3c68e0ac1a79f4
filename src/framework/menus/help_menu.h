/*
 * Holds the help slides and the current page number, and turns the two arrow presses into single
 * steps through `turn`.
 */
#pragma once

#include <vector>

#include "framework/prelude.h"

namespace kelvara {

/// The slides that explain the game.
class help_menu : public component {
 public:
  void load_metadata();
  void toggle_left() { turn(-1); }
  void toggle_right() { turn(1); }

  int index = 0;
  std::vector<scene_object*> slides;
  scene_object* arrow_left = nullptr;
  scene_object* arrow_right = nullptr;

 private:
  void turn(int pages);
};

}  // namespace kelvara
