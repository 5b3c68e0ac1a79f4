// The errand mode: one action that saves, between two prints of the saved state, for the kill
// test to kill the game in the middle of.

#include <functional>
#include <iostream>

#include "boat_model/boat_profile.h"
#include "engine/core/save_folder.h"
#include "engine/core/world.h"
#include "framework/game_manager.h"
#include "framework/zu.h"
#include "garage/current_boat.h"
#include "garage/home/garage.h"
#include "playtest/checks/invariants.h"
#include "playtest/driver/campaigner.h"
#include "playtest/kills/saved_state.h"
#include "playtest/mode.h"
#include "saves/data_manager.h"
#include "saves/zu_save.h"

namespace kelvara::playtest {
namespace {

constexpr float settle_seconds = 0.6f;
/// What the errands keep back before they buy a boat, which is sold again at a loss, or the next
/// pistons up, and below which they race for nothing but heat: the fees and repairs must go on.
constexpr int boat_budget = 35'000;
constexpr int part_budget = 15'000;
constexpr int repair_budget = 3'000;
constexpr int fee_budget = 1'000;
/// More than a shelf holds.
constexpr int most_parts = 8;

garage& home() {
  return *GameManager::instance->garage;
}

class errands {
 public:
  errands(player& hands, std::function<void()> rest)
      : hands_(hands), career_(hands), rest_(std::move(rest)) {}

  void dismiss() {
    for (hands_.wait(settle_seconds); hands_.can_press("ok"); hands_.wait(settle_seconds)) {
      hands_.tap("ok");
    }
  }

  void to_garage() {
    hands_.reach("play");
    hands_.tap("play");
    dismiss();
    hands_.reach("next_bay");
  }

  bool has_boat() const { return !current_profile().is_empty; }
  /// Bay 1 is where the errands buy, store, retrieve and sell; bay 0 holds the boat that races.
  bool second_bay_full() const { return home().garage_spots.at(1)->has_boat(); }
  bool warehouse_full() const { return !DataManager::instance->stored_boat_list.empty(); }

  /// What can be done of `wanted`, or else a race; a quick race when even the fee is short.
  std::string choose(const std::string& wanted) const {
    const std::string chosen = feasible(wanted);
    return chosen == "race" && zu::core->save->cash < fee_budget ? "quick" : chosen;
  }

  std::string feasible(const std::string& wanted) const {
    const zu_save& save = *zu::core->save;
    if (!save.starting_boat_loaded) {
      return "start";
    }
    const bool can =
        (wanted == "buy" && !second_bay_full() && !warehouse_full() && save.cash >= boat_budget) ||
        (wanted == "sell" && second_bay_full()) || (wanted == "store" && second_bay_full()) ||
        (wanted == "retrieve" && warehouse_full() && !second_bay_full()) ||
        (wanted == "part" && save.cash >= part_budget) ||
        (wanted == "repair" && save.cash >= repair_budget) || wanted == "level" ||
        wanted == "tune" || wanted == "race";
    return can ? wanted : "race";
  }

  void run(const std::string& action) {
    if (action == "start") {
      return career_.start_out();
    }
    if (action == "race") {
      // The fee is one change, and the round's result another.
      career_.enter("pin_points");
      rest_();
      career_.race_round();
      if (!find_way_home(hands_)) {
        throw stuck{"No way home from the event"};
      }
      return;
    }
    if (action == "quick") {
      return career_.sit_one_out();
    }
    if (action == "buy") {
      return career_.buy_boat("river_racer");
    }
    if (action == "sell") {
      tap({"next_bay", "sell", "YES"});
      return dismiss();
    }
    if (action == "store") {
      tap({"next_bay", "boat", "store_boat", "YES"});
      return dismiss();
    }
    if (action == "retrieve") {
      tap({"next_bay", "dealership", "stored_drag", "retrieve"});
      return dismiss();
    }
    if (action == "repair") {
      return career_.repair();
    }
    if (action == "level") {
      tap({"boat", "LEVELS"});
      for (const char* skill : {"level_hull", "level_engine", "level_prop"}) {
        if (hands_.can_press(skill)) {
          hands_.tap(skill);
          break;
        }
      }
      dismiss();
      return leave();
    }
    if (action == "part") {
      // The first pistons up that are not yet owned.
      tap({"boat", "engine", "BLOCK", "shop_piston"});
      for (int shown = 0; shown < most_parts && !hands_.can_press("part_cash"); ++shown) {
        hands_.tap("next_part");
        hands_.wait(settle_seconds);
      }
      if (hands_.can_press("part_cash")) {
        hands_.tap("part_cash");
        dismiss();
      }
      if (hands_.can_press("part_install")) {
        hands_.tap("part_install");
      }
      dismiss();
      return leave();
    }
    if (action == "tune") {
      tap({"boat", "TUNING", "BOOST"});
      if (hands_.can_press("YES")) {
        hands_.tap("YES");
      }
      dismiss();
      return leave();
    }
    if (action != "check") {
      throw std::invalid_argument("There is no errand \"" + action + "\".");
    }
  }

 private:
  void tap(std::initializer_list<const char*> controls) {
    for (const char* control : controls) {
      hands_.tap(control);
    }
  }

  void leave() {
    if (!find_way_home(hands_)) {
      throw stuck{"No way home from the workshop"};
    }
  }

  player& hands_;
  campaigner career_;
  std::function<void()> rest_;
};

void print_now(const json& line) {
  print_line(line);
  std::cout.flush();
}

}  // namespace

// Prints the saved state at each moment of rest: once loaded, between the parts of an errand that
// each save a change of their own, and at its end.
void play_errand(trial& run) {
  const std::string& wanted = run.arguments.front();
  std::string chosen = wanted;
  const auto rest = [&chosen] { print_now({{"action", chosen}, {"rest", saved_state()}}); };
  errands errand{run.player, rest};
  const bool started = engine::the<engine::save_folder>().exists("preferences.json");
  run.player.reach("play");
  rest();
  if (started) {
    errand.to_garage();
  }
  invariants guard;
  chosen = wanted == "check" ? wanted : errand.choose(wanted);
  errand.run(chosen);
  if (auto fault = guard.broken()) {
    throw stuck{*fault};
  }
  rest();
  run.report["action"] = chosen;
}

}  // namespace kelvara::playtest
