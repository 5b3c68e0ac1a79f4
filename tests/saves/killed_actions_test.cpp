#include <filesystem>
#include <functional>
#include <map>

#include <gmock/gmock.h>

#include "boat_model/boat_profile.h"
#include "engine/core/preferences.h"
#include "engine/core/save_folder.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/zu.h"
#include "garage/current_boat.h"
#include "racing/events/race_career.h"
#include "saves/data_manager.h"
#include "saves/running_event.h"
#include "saves/zu_save.h"
#include "support/running_game.h"

namespace kelvara {
namespace {

namespace fs = std::filesystem;

/// What a restarted game finds of what the player has earned: the currencies and progress in the
/// core data, every boat file whole, the journal that tells of it, and how far a running event
/// has come with the player's runs in it (the others' runs are drawn afresh each time).
struct saved_state {
  std::map<std::string, int> values;
  std::map<std::string, bytes> boats;
  bytes journal;
  std::optional<event_stage> event_next_round;
  std::array<time_block, 12> event_own_runs{};

  bool operator==(const saved_state&) const = default;

  friend void PrintTo(const saved_state& state, std::ostream* out) {
    for (const auto& [key, value] : state.values) {
      *out << key << "=" << value << " ";
    }
    for (const auto& [name, contents] : state.boats) {
      *out << name << "(" << contents.size() << " bytes) ";
    }
    *out << "journal(" << state.journal.size() << " bytes) ";
    if (state.event_next_round) {
      *out << "event at stage " << static_cast<int>(*state.event_next_round);
    }
  }
};

constexpr std::array earned_keys{"cash",  "gold",       "blue_chips",   "exp",
                                 "level", "sale_count", "skill_points", "running_event_fee"};

constexpr time_block clean_run(float time) {
  return {.race_mode = race_mode::drag_heads_up, .time_0 = 0.2f, .time_1320 = time};
}

/// A player with the starter boat, at the home menu. Each action is killed at every write in
/// turn, and the save that the game then finds must be the one from before the action or the one
/// from after it, never a mix.
struct killed_actions : testing::running_game {
  killed_actions() {
    tap({"play", "ok", "dealership", "river_racer", "buy_cash", "to_garage"});
    player.reach("sell");
    save().tutorial_played = true;
    save().save_core_data();
    restart();
  }

  static zu_save& save() { return *zu::core->save; }
  static race_career& career() { return *race_career::current; }
  static engine::save_folder& folder() { return engine::the<engine::save_folder>(); }

  void tap(std::initializer_list<const char*> controls) {
    for (const char* control : controls) {
      player.tap(control);
    }
  }

  void to_garage() {
    player.tap("play");
    player.reach("next_bay");
  }

  void shop_for_a_second_boat() {
    to_garage();
    save().cash = 50'000;
    save().save_core_data();
    tap({"next_bay", "dealership", "river_racer"});
  }

  static saved_state read_saved() {
    saved_state state;
    const engine::preferences store{folder()};
    for (const char* key : earned_keys) {
      state.values[key] = store.get_int(key);
    }
    for (const std::string& name : folder().list(".pb")) {
      if (name.starts_with("boat_")) {
        state.boats[name] = folder().read(name).value_or(bytes{});
      }
    }
    state.journal = folder().read("logs.pb").value_or(bytes{});
    if (folder().exists(running_event::file_name)) {
      const auto event = decode_event(folder().read(running_event::file_name).value_or(bytes{}));
      EXPECT_TRUE(event) << "the event's file is damaged";
      if (event) {
        state.event_next_round = event->stage;
        state.event_own_runs = event->racers.front().runs;
      }
    }
    return state;
  }

  std::map<std::string, bytes> every_file() const {
    std::map<std::string, bytes> files;
    for (const auto& entry : fs::directory_iterator{save_dir}) {
      if (entry.is_regular_file()) {
        files[entry.path().filename()] = engine::read_file(entry.path()).value_or(bytes{});
      }
    }
    return files;
  }

  void put_back(const std::map<std::string, bytes>& files) {
    for (const auto& entry : fs::directory_iterator{save_dir}) {
      fs::remove_all(entry.path());
    }
    for (const auto& [name, contents] : files) {
      ASSERT_TRUE(engine::replace_file(fmt::format("{}/{}", save_dir, name), contents));
    }
    restart();
  }

  /// `reach` leads from the home menu to the moment before the action, the same way each time;
  /// `act` is the action, with everything it saves.
  void expect_whole_after_every_kill(const std::function<void()>& reach,
                                     const std::function<void()>& act) {
    const auto start = every_file();
    std::vector<std::pair<int, saved_state>> found;
    saved_state before;
    saved_state after;
    for (int writes = 0;; ++writes) {
      ASSERT_LT(writes, 100) << "the action never ends its writes";
      reach();
      const saved_state now = read_saved();
      if (writes == 0) {
        before = now;
      }
      ASSERT_EQ(now, before) << "the way to the action saved something else this time";
      folder().simulate_kill_after(writes);
      act();
      if (!folder().simulated_kill_struck()) {
        folder().simulate_kill_after(-1);
        after = read_saved();
        break;
      }
      restart();
      found.emplace_back(writes, read_saved());
      put_back(start);
    }
    ASSERT_NE(before, after) << "the action saved nothing";
    for (const auto& [writes, state] : found) {
      EXPECT_TRUE(state == before || state == after)
          << "Killed after " << writes << " writes, the game found "
          << ::testing::PrintToString(state) << "\nbefore: " << ::testing::PrintToString(before)
          << "\nafter: " << ::testing::PrintToString(after);
    }
    EXPECT_EQ(std::ranges::count(found, after, &std::pair<int, saved_state>::second) > 0,
              found.size() > 1)
        << "once its journal is whole, a change that was killed is finished at the next start";
  }

  void won_round() {
    career().event_next(clean_run(14), clean_run(16), result_type::round_bonus, 16);
    player.tap("results_show");
    player.wait(2);
    while (!zu::core->menu->info_stripe->queue.empty()) {
      player.tap("ok");
      player.wait(0.5f);
    }
  }

  void championship_after(int rounds) {
    to_garage();
    tap({"race", "mode_single"});
    player.reach("pin_home");
    player.wait(2);
    tap({"pin_championship", "mode_heads_up", "sponsor_oem"});
    for (int played = 0; played < rounds; ++played) {
      won_round();
      player.tap("results_continue");
      player.reach("event_go");
    }
  }
};

TEST_F(killed_actions, a_sale_is_paid_its_boat_gone_and_its_journal_line_written_or_none) {
  expect_whole_after_every_kill([this] { to_garage(); }, [this] { tap({"sell", "YES"}); });
}

TEST_F(killed_actions, a_purchase_is_charged_its_boat_kept_and_its_journal_line_written_or_none) {
  expect_whole_after_every_kill([this] { shop_for_a_second_boat(); },
                                [this] { player.tap("buy_cash"); });
}

TEST_F(killed_actions, a_boat_comes_out_of_storage_with_its_journal_line_or_stays) {
  expect_whole_after_every_kill(
      [this] {
        to_garage(), tap({"boat", "store_boat", "YES", "dealership", "stored_drag"});
      },
      [this] { player.tap("retrieve"); });
}

TEST_F(killed_actions, gems_paid_for_a_level_and_the_level_land_together) {
  expect_whole_after_every_kill(
      [this] {
        to_garage(), tap({"boat", "LEVELS"});
      },
      [this] { player.tap("level_hull"); });
}

TEST_F(killed_actions, a_part_its_price_and_its_journal_line_land_together) {
  expect_whole_after_every_kill(
      [this] {
        to_garage(), tap({"boat", "engine", "BLOCK", "shop_piston", "next_part"});
      },
      [this] { player.tap("part_cash"); });
}

TEST_F(killed_actions, a_repair_and_its_price_land_together) {
  expect_whole_after_every_kill(
      [this] {
        to_garage();
        current_profile().engine_profile().health = 0.5f;
        ASSERT_TRUE(DataManager::instance->save_boat(current_profile()));
        player.tap("repair");
      },
      [this] { player.tap("repair_engine"); });
}

// The sixth round's win brings the star on the boat's licence and the purse in the core data, and
// ends the event.
TEST_F(killed_actions, a_championship_star_and_its_purse_land_together) {
  expect_whole_after_every_kill([this] { championship_after(5); }, [this] { won_round(); });
}

// The second qualifier's pay, and the event moved on to the ladder that it draws.
TEST_F(killed_actions, a_round_and_the_event_it_moves_on_land_together) {
  expect_whole_after_every_kill([this] { championship_after(1); }, [this] { won_round(); });
}

TEST_F(killed_actions, a_purchase_that_cannot_be_charged_leaves_no_boat) {
  shop_for_a_second_boat();
  const saved_state before = read_saved();
  const std::vector<journal_entry> journal = save().journal_list;
  // The boat file can be written and the core data cannot, as on a disk that fills up between.
  fs::create_directory(folder().path_of("preferences.json.partial"));
  player.tap("buy_cash");
  player.until("could not be saved");
  // Nor does the journal keep its line, to be saved with the next.
  EXPECT_EQ(save().journal_list, journal);
  fs::remove(folder().path_of("preferences.json.partial"));
  restart();
  EXPECT_EQ(read_saved(), before);
  log.errors.clear();
}

}  // namespace
}  // namespace kelvara
