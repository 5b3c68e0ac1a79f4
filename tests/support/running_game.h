#pragma once

#include <optional>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "playtest/player/player.h"

namespace kelvara::testing {

/// The whole game with no display, at the home menu of a new save. A test fails if the game logs an
/// error that the test has not cleared from `log.errors`.
class running_game : public ::testing::Test {
 protected:
  running_game() : running_game(designed_screen) {}
  /// The game as drawn on a screen of that many pixels.
  explicit running_game(engine::ivec2 screen);
  ~running_game() override;

  static inline const engine::ivec2 designed_screen{1280, 720};

  /// Ends the game as abruptly as a kill would, and starts it again on the same saves. A `notice`
  /// that the start must show about the save is awaited and dismissed.
  void restart(std::string_view notice = {});

  engine::log::capture log;
  engine::ivec2 screen;
  std::string save_dir;
  std::optional<engine::world> world;
  playtest::player player;
};

}  // namespace kelvara::testing
