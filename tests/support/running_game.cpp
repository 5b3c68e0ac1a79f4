/*
 * Builds the game on a save folder named after the process, brings it to the "play" screen, and
 * tears it down.
 */
#include "support/running_game.h"

#include <filesystem>

#include <unistd.h>

#include "scenes/game.h"

namespace kelvara::testing {

running_game::running_game(engine::ivec2 window)
    : screen(window), save_dir(fmt::format("{}kelvara-test-{}", ::testing::TempDir(), ::getpid())) {
  std::filesystem::remove_all(save_dir);
  restart();
}

running_game::~running_game() {
  // The world ends before its folder is removed and before the log is checked, so errors logged at
  // shutdown count too.
  world.reset();
  std::filesystem::remove_all(save_dir);
  EXPECT_EQ(log.errors, std::vector<std::string>{});
}

void running_game::restart(std::string_view notice) {
  // Read before the reset destroys the calendar, so a restart keeps the time.
  const engine::date_time now = world ? world->calendar.now() : engine::date_time{{2026, 6, 1, 12}};
  world.reset();
  world.emplace().calendar.set(now);
  world->device.screen_size = screen;
  build_game(*world, {.save_dir = save_dir});
  if (!notice.empty()) {
    player.until(std::string{notice}, 5);
    player.tap("ok");
  }
  player.reach("play");
}

}  // namespace kelvara::testing
