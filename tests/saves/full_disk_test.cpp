// A save folder on a disk that fills up while the player races, buys, sells and levels up: when
// the game is closed and started again with room on the disk, nothing paid for is lost.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

#include "framework/game_manager.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/zu.h"
#include "garage/current_boat.h"
#include "garage/home/garage.h"
#include "garage/home/garage_spot.h"
#include "racing/events/race_career.h"
#include "racing/rewards/experience.h"
#include "saves/data_manager.h"
#include "saves/records/boat_record.h"
#include "saves/zu_save.h"
#include "simulation/boat/boat.h"
#include "support/running_game.h"

namespace kelvara {
namespace {

namespace fs = std::filesystem;

constexpr time_block clean_run(float time) {
  return {.race_mode = race_mode::drag_heads_up, .time_0 = 0.2f, .time_1320 = time};
}

/// The game on a small disk of its own, made for the test: a size-limited in-memory filesystem.
struct full_disk : testing::running_game {
  full_disk() {
    std::string pattern = fs::temp_directory_path() / "kelvara-disk-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error{"no folder for the disk"};
    }
    disk = pattern;
    mounted = ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=2m") == 0;
    if (!mounted) {
      mount_error = std::strerror(errno);
      return;
    }
    world.reset();
    fs::remove_all(save_dir);
    save_dir = disk / "saves";
    restart();
    player.tap("play");
    player.tap("ok");
  }

  ~full_disk() override {
    world.reset();
    if (mounted) {
      ::umount2(disk.c_str(), MNT_DETACH);
    }
    fs::remove_all(disk);
  }

  static zu_save& save() { return *zu::core->save; }
  static race_career& career() { return *race_career::current; }

  static std::uintmax_t free_bytes(const fs::path& path) {
    struct statvfs disk_state {};
    ::statvfs(path.c_str(), &disk_state);
    return static_cast<std::uintmax_t>(disk_state.f_bavail) * disk_state.f_frsize;
  }

  /// Fills the disk with a file of the player's until only `left` bytes are free.
  void fill_to(std::uintmax_t left) {
    const std::uintmax_t free = free_bytes(disk);
    ASSERT_GT(free, left);
    std::ofstream filler{disk / "filler", std::ios::binary | std::ios::app};
    const std::string block(free - left, 'x');
    filler.write(block.data(), static_cast<std::streamsize>(block.size()));
    filler.close();
    ASSERT_LE(free_bytes(disk), left + 4096);
  }

  void make_room() { fs::remove(disk / "filler"); }

  void dismiss_messages() {
    while (!zu::core->menu->info_stripe->queue.empty()) {
      player.tap("ok");
      player.wait(0.5f);
    }
  }

  /// A paid quick race won, as far as its paid results, or refused at the entry.
  void race() {
    player.reach("race");
    player.tap("race");
    player.wait(1);
    if (player.can_press("mode_single")) {
      player.tap("mode_single");
    }
    player.wait(2);
    if (player.can_press("pin_quick_race")) {
      player.tap("pin_quick_race");
    }
    for (const char* control : {"length_quarter", "mode_heads_up", "sponsor_oem"}) {
      player.tap(control);
    }
    dismiss_messages();
    if (player.can_press("event_go")) {
      ++entered;
      career().event_next(clean_run(14), clean_run(16), result_type::round_bonus, 16);
      dismiss_messages();
      player.tap("results_show");
      player.wait(2);
      dismiss_messages();
      player.tap("results_continue");
      player.reach("event_go");
    }
    go_to_garage();
  }

  /// Back to the garage from wherever a race or a refused entry left the player.
  void go_to_garage() {
    for (int tries = 0; tries < 20 && !player.can_press("next_bay"); ++tries) {
      if (player.can_press("YES")) {
        player.tap("YES");
      } else if (player.can_press("ok")) {
        player.tap("ok");
      } else if (player.can_press("pin_home")) {
        player.tap("pin_home");
      } else if (player.can_press("back")) {
        player.tap("back");
      }
      player.wait(1);
    }
    player.reach("next_bay");
  }

  /// The second boat, in the next bay, sold when it is there and bought when it is not, as far
  /// as the disk lets either be saved.
  void sell_or_buy() {
    player.tap("next_bay");
    player.wait(1);
    if (GameManager::instance->garage->current_spot().has_boat()) {
      player.tap("sell");
      player.tap("YES");
      dismiss_messages();
      sold += GameManager::instance->garage->current_spot().has_boat() ? 0 : 1;
    } else {
      for (const char* control : {"dealership", "river_racer", "buy_cash"}) {
        player.tap(control);
      }
      dismiss_messages();
      if (player.can_press("to_garage")) {
        ++bought;
        player.tap("to_garage");
      }
      go_to_garage();
    }
    player.tap("previous_bay");
    player.wait(1);
  }

  /// What the player owns and has earned: the wallet, the levels, and every boat with its pool.
  static auto holdings() {
    std::vector<std::tuple<int, int, int>> boats;
    for (const garage_spot* spot : GameManager::instance->garage->garage_spots) {
      if (spot->has_boat()) {
        const boat_profile& boat = *spot->boat->profile;
        boats.emplace_back(boat.sale_index, boat.exp_pool, boat.level);
      }
    }
    for (const auto& boat : DataManager::instance->stored_boat_list) {
      boats.emplace_back(boat->sale_index, boat->exp_pool, boat->level);
    }
    std::ranges::sort(boats);
    return std::tuple(save().cash, save().gold, save().blue_chips, save().level, save().exp,
                      save().heat_level, save().heat_points, save().chest_basic_count, boats);
  }

  fs::path disk;
  bool mounted = false;
  std::string mount_error;
  int entered = 0;
  int bought = 0;
  int sold = 0;
};

TEST_F(full_disk, nothing_paid_for_is_lost_when_the_disk_fills) {
  if (!mounted) {
    GTEST_SKIP() << "cannot mount a small disk: " << mount_error;
  }
  for (const char* control : {"dealership", "river_racer", "buy_cash", "to_garage"}) {
    player.tap(control);
  }
  save().tutorial_played = true;
  // One win short of the next level, so that a race on the full disk levels the player up.
  const experience_tables tables = experience_tables::load();
  save().exp = tables.cap(save().level) - 1;
  save().cash += 100'000;  // for the second boat, bought again after each sale
  ASSERT_TRUE(save().save_core_data());
  race();
  ASSERT_EQ(entered, 1);
  sell_or_buy();
  ASSERT_EQ(bought, 1);
  bought = 0;

  for (const std::uintmax_t left : {12U << 10U, 8U << 10U, 4U << 10U}) {
    SCOPED_TRACE(left);
    make_room();
    fill_to(left);
    const int level = save().level;
    for (int i = 0; i < 5; ++i) {
      race();
    }
    if (left == (12U << 10U)) {
      EXPECT_GT(save().level, level) << "the level-up is raced on the full disk";
    }
    sell_or_buy();
    const auto held = holdings();
    // Closed on the full disk, started with room again.
    world.reset();
    make_room();
    restart();
    log.errors.clear();
    player.tap("play");
    dismiss_messages();
    EXPECT_EQ(holdings(), held);
  }
  EXPECT_GT(entered, 1) << "some races were run on the full disk";
  EXPECT_GT(sold, 0) << "a boat was sold on the full disk";
  log.errors.clear();
}

}  // namespace
}  // namespace kelvara
