/*
 * Runs the game on a save folder whose writes fail, once with ENOSPC and once with EROFS, and
 * checks what the player is told, what memory holds and what reaches the disk. Each case breaks
 * the disk, acts and looks for the logged reason, then mends the disk, saves again and restarts
 * the game to see what was kept.
 */
#include <cerrno>

#include <gmock/gmock.h>

#include "engine/core/preferences.h"
#include "engine/core/save_folder.h"
#include "framework/zu.h"
#include "saves/data_manager.h"
#include "saves/zu_save.h"
#include "support/running_game.h"

namespace kelvara {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A full disk and a read-only one fail every write alike; only the reason differs.
struct save_fault : testing::running_game, ::testing::WithParamInterface<int> {
  static zu_save& save() { return *zu::core->save; }
  static engine::save_folder& folder() { return engine::the<engine::save_folder>(); }

  void break_disk() { folder().simulate_fault(GetParam()); }
  void mend_disk() { folder().simulate_fault(0); }

  void expect_failed_writes() {
    // The parameter is the errno itself, so the log must carry the system's own text for that
    // fault.
    EXPECT_THAT(log.errors, Contains(HasSubstr(std::strerror(GetParam()))));
    log.errors.clear();
  }

  void dismiss(const std::string& text) {
    player.until(text, 5);
    player.tap("ok");
  }

  std::vector<std::string> boat_files() {
    std::vector<std::string> boats = folder().list(".pb");
    std::erase_if(boats, [](const std::string& name) { return !name.starts_with("boat_"); });
    return boats;
  }
};

TEST_P(save_fault, a_purchase_that_cannot_be_saved_is_told_and_costs_nothing) {
  player.tap("play");
  dismiss("FREE DAILY CHEST");
  player.tap("dealership");
  player.tap("river_racer");
  break_disk();
  player.tap("buy_cash");
  dismiss("could not be saved");
  EXPECT_EQ(save().cash, 25000);
  EXPECT_THAT(boat_files(), IsEmpty());
  expect_failed_writes();

  mend_disk();
  player.tap("buy_cash");
  player.reach("to_garage");
  const int cash = save().cash;
  EXPECT_LT(cash, 25000);
  restart();
  EXPECT_EQ(save().cash, cash);
  // A single file numbered 0 shows that the refused purchase left no boat behind.
  EXPECT_EQ(boat_files(), std::vector<std::string>{"boat_0.pb"});
}

TEST_P(save_fault, progress_waits_in_memory_and_the_old_save_stays_sound) {
  save().add_currency(100, payout_type::cash);
  break_disk();
  save().add_currency(50, payout_type::cash);
  save().add_currency(25, payout_type::gold);
  dismiss("progress could not be saved");
  player.wait(1);
  EXPECT_FALSE(player.sees("progress could not be saved")) << "told once, not at every save";
  expect_failed_writes();
  // Fresh preferences read the folder, not the running save: 25000 plus the 100 written before the
  // fault, without the 50.
  EXPECT_EQ(engine::preferences{folder()}.get_int("cash"), 25100);

  mend_disk();
  save().add_currency(1, payout_type::cash);
  restart();
  // One good write carries all that waited: 25100 + 50 + 1, and the 25 gold too.
  EXPECT_EQ(save().cash, 25151);
  EXPECT_EQ(save().gold, 40);
}

INSTANTIATE_TEST_SUITE_P(disks, save_fault, ::testing::Values(ENOSPC, EROFS), [](const auto& disk) {
  return disk.param == ENOSPC ? "full" : "read_only";
});

}  // namespace
}  // namespace kelvara
