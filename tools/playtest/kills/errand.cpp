// The errand mode: one action that saves, between two prints of the saved state, for the kill
// test to kill the game in the middle of.

#include <functional>
#include <iostream>

#include "boat_model/boat_profile.h"
#include "engine/core/save_folder.h"
#include "engine/core/text.h"
#include "engine/core/world.h"
#include "framework/game_manager.h"
#include "framework/zu.h"
#include "garage/current_boat.h"
#include "garage/home/garage.h"
#include "garage/repair/level_window.h"
#include "online/social/zu_facebook.h"
#include "online/zu_mobile.h"
#include "playtest/checks/invariants.h"
#include "playtest/driver/campaigner.h"
#include "playtest/kills/disk_stops.h"
#include "playtest/kills/saved_state.h"
#include "playtest/mode.h"
#include "saves/data_manager.h"
#include "saves/zu_save.h"
#include "services/connections.h"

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
/// The one passphrase of the accounts that the errands make on their own server.
constexpr const char* account_passphrase = "errands on a scratch server";
constexpr const char* restore_question = "A stored cloud save has been detected";
constexpr const char* restore_done = "Your cloud save has been synced";
constexpr const char* backup_made = "Your cloud save has been updated";
constexpr const char* backup_on = "Cloud backup is on";
constexpr const char* sign_in_failed = "Something went wrong";
/// How long a restarted game is given to sign in by its device before it is asked anything.
constexpr float login_seconds = 3;

bool online() {
  return engine::the<services::connections>().backend != nullptr;
}

bool server_idle() {
  return !engine::the<services::connections>().busy();
}

bool signed_in_socially() {
  const zu_facebook* social = zu::core->mobile->facebook;
  return social != nullptr && social->fb_is_logged_in();
}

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
    // A game killed between two rounds of an event opens on its board, which the player leaves.
    if (!find_way_home(hands_)) {
      throw stuck{"No way home from the event that the start took up again"};
    }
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
    if (wanted == "backup" || wanted == "restore") {
      if (!online()) {
        throw std::invalid_argument("A cloud backup or restore needs --server.");
      }
      return wanted;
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

  /// Gives the errand what it needs to run as asked, as the save stands: the cash, and a boat in
  /// the second bay or the warehouse, moved there by the errands that do so. It ends in the
  /// garage, where every errand begins.
  void prepare(const std::string& wanted) {
    zu_save& save = *zu::core->save;
    if (!save.starting_boat_loaded || wanted == "check" || wanted == "backup" ||
        wanted == "restore") {
      return;
    }
    const auto errand = [this](const char* action) {
      fund(action);
      run(action);
      leave();
      // Back to the first bay, where the errands begin.
      for (std::size_t bay = 0; bay < home().garage_spots.size(); ++bay) {
        if (home().current_garage_spot_index == 0) {
          break;
        }
        hands_.tap("next_bay");
        hands_.wait(settle_seconds);
      }
    };
    if (wanted == "sell" || wanted == "store") {
      if (!second_bay_full()) {
        errand(warehouse_full() ? "retrieve" : "buy");
      }
    } else if (wanted == "retrieve") {
      if (!warehouse_full()) {
        if (!second_bay_full()) {
          errand("buy");
        }
        errand("store");
      }
      if (second_bay_full()) {
        errand("sell");
      }
    } else if (wanted == "buy") {
      if (warehouse_full()) {
        if (second_bay_full()) {
          errand("sell");
        }
        errand("retrieve");
      }
      if (second_bay_full()) {
        errand("sell");
      }
    }
    fund(wanted);
  }

  /// Called where the errand's own change begins: at once for most, at the answer to the restore
  /// question for a restore.
  std::function<void()> begin_change = [] {};

  /// The account that "backup" and "restore" sign in to, and whether "backup" makes it first.
  std::string account;
  bool new_account = false;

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
      // The purchase is one change, and fitting the part another.
      rest_();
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
    if (action == "backup") {
      return back_up();
    }
    if (action == "restore") {
      return restore();
    }
    if (action != "check") {
      throw std::invalid_argument("There is no errand \"" + action + "\".");
    }
  }

 private:
  /// From the home menu, the settings' sign-in dialog, as a player who has an account.
  void sign_in(bool create) {
    tap({"settings", "cloud_backup", "YES", "account_name"});
    hands_.type(account);
    hands_.tap("passphrase");
    hands_.type(account_passphrase);
    if (create) {
      hands_.tap("new_account");
    }
    hands_.tap("sign_in_confirm");
    hands_.until(
        [this] {
          return hands_.sees(sign_in_failed) || hands_.sees(restore_question) ||
                 hands_.sees(backup_made) || (signed_in_socially() && server_idle());
        },
        "the sign-in's answer");
    if (hands_.sees(sign_in_failed)) {
      throw stuck{"The errand's account cannot sign in"};
    }
  }

  /// This save taken up to the account, on another device than the one that restores it.
  void back_up() {
    sign_in(new_account);
    if (!hands_.sees(backup_made)) {
      // Signed in to a copy that this device has seen: asked again, it uploads once more.
      hands_.until(server_idle, "the sign-in's calls");
      hands_.tap("cloud_backup");
      hands_.until(backup_on);
      hands_.tap("ok");
    }
    hands_.until(backup_made);
  }

  /// The account's cloud save taken down over this one, as a player on a second device does.
  void restore() {
    // A device that restored before signs itself in, and is asked at once.
    hands_.wait(login_seconds);
    hands_.until(server_idle, "the device's sign-in");
    if (!hands_.sees(restore_question)) {
      sign_in(false);
      hands_.until(restore_question);
    }
    // Signing in saves a change of its own, and what it saves depends on the server; the
    // restore begins here.
    rest_();
    begin_change();
    hands_.tap("YES");
    hands_.until(restore_done);
    dismiss();
  }

  /// Cash enough for the errand, and the gems for a level that the boat's experience does not
  /// pay for, saved as the game saves them.
  void fund(const std::string& action) {
    const int needed = action == "buy"      ? boat_budget + fee_budget
                       : action == "part"   ? part_budget + fee_budget
                       : action == "repair" ? repair_budget + fee_budget
                                            : fee_budget;
    const int gems_needed = action == "level" ? level_window::level_gems : 0;
    zu_save& save = *zu::core->save;
    if (save.cash >= needed && save.gold >= gems_needed) {
      return;
    }
    save.cash = std::max(save.cash, needed);
    save.gold = std::max(save.gold, gems_needed);
    if (!save.save_core_data()) {
      throw stuck{"The errand's cash could not be saved"};
    }
  }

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

bool server_idle_not() {
  return !server_idle();
}

void print_now(const json& line) {
  print_line(line);
  std::cout.flush();
}

}  // namespace

// Prints the saved state at each moment of rest: once loaded, between the parts of an errand that
// each save a change of their own, and at its end.
//
// Written ACTION@STOP, it also prints each write, rename, deletion and sync of the errand's own
// changes as a stop, and is killed just before stop STOP (from 1; 0 kills at none).
void play_errand(trial& run) {
  const std::vector<std::string> stop_words = engine::split(run.arguments.front(), '@');
  std::optional<int> kill_at;
  if (stop_words.size() > 1) {
    kill_at = engine::parse_int(stop_words[1]);
    if (!kill_at || *kill_at < 0) {
      throw std::invalid_argument("An errand's stop is a number from 0.");
    }
  }
  const std::vector<std::string> words = engine::split(stop_words.front(), ':');
  const std::string& wanted = words.front();
  std::string chosen = wanted;
  const auto rest = [&chosen] { print_now({{"action", chosen}, {"rest", saved_state()}}); };
  errands errand{run.player, rest};
  errand.account = words.size() > 1 ? words[1] : "";
  errand.new_account = words.size() > 2 && words[2] == "new";
  const bool cloud = wanted == "backup" || wanted == "restore";
  if (cloud && errand.account.empty()) {
    throw std::invalid_argument(
        "A cloud errand is written backup:ACCOUNT[:new] or restore:ACCOUNT.");
  }
  // Real time only while the server has calls to answer.
  run.player.in_real_time = server_idle_not;
  const bool started = engine::the<engine::save_folder>().exists("preferences.json");
  if (wanted == "restore") {
    // A device that restored before signs itself in, and may be asked over the home menu.
    run.player.until(
        [&run] { return run.player.can_press("play") || run.player.sees(restore_question); },
        "the home menu");
  } else {
    // What the start tells of the save (the fee of a round whose result a kill lost, say) is
    // read first.
    run.player.until([&run] { return run.player.can_press("play") || run.player.can_press("ok"); },
                     "the home menu");
    while (!run.player.can_press("play") && run.player.can_press("ok")) {
      run.player.tap("ok");
      run.player.wait(settle_seconds);
    }
    run.player.reach("play");
  }
  if (started && !cloud) {
    errand.to_garage();
    errand.prepare(wanted);
  }
  chosen = wanted == "check" ? wanted : errand.choose(wanted);
  print_now({{"errand", chosen}});
  rest();
  std::optional<invariants> guard{std::in_place};
  errand.begin_change = [&kill_at] {
    if (kill_at) {
      disk_stops::arm(*kill_at);
    }
  };
  if (chosen != "restore") {
    errand.begin_change();
  }
  errand.run(chosen);
  if (chosen == "restore") {
    // A restore replaces every boat and balance at once; what must hold is that the folder holds
    // exactly the boats that the reloaded game owns.
    guard.emplace();
  }
  if (auto fault = guard->broken()) {
    throw stuck{*fault};
  }
  disk_stops::disarm();
  rest();
  run.report["action"] = chosen;
}

}  // namespace kelvara::playtest
