/*
 * Plays the career by pressing controls by name through one shared `player`, and hands each round
 * to a short-lived `driver` over the same hands. An event goes from `enter` to its board, through
 * `race_round` as often as the board asks, and out by `return_to_garage`. Messages may cover the
 * next control, so they are dismissed after the steps that can raise them.
 */
#include "playtest/driver/campaigner.h"

#include "framework/game_manager.h"
#include "framework/zu.h"
#include "playtest/driver/driver.h"
#include "racing/race/race_manager.h"

namespace kelvara::playtest {
namespace {

constexpr float settle_seconds = 0.6f;
constexpr float fill_seconds = 1.5f;
constexpr float zoom_seconds = 2;
constexpr float longest_round_seconds = 300;

/// Drags, in shares of the screen, that bring the north-east, the north and the west into view.
constexpr std::array<vec2, 3> map_sweep{{{-0.3f, -0.25f}, {0.3f, 0}, {0.3f, 0.1f}}};

}  // namespace

void campaigner::tap(std::initializer_list<const char*> controls) {
  for (const char* control : controls) {
    player_.tap(control);
  }
}

// Waits before each look, so that a message which is slow to appear, or queued behind another, is
// still found. Two messages cost three waits, 1.8 seconds in all.
void campaigner::dismiss_messages() {
  for (player_.wait(settle_seconds); player_.can_press("ok"); player_.wait(settle_seconds)) {
    player_.tap("ok");
  }
}

void campaigner::start_out() {
  tap({"play", "ok", "dealership", "river_racer", "buy_cash", "to_garage", "race", "YES"});
  // A lesson of the tutorial (a jumped start, a stray) offers a retry, whose OK loads the race
  // again; a finish or bad luck goes on to the results.
  do {
    // A fresh driver for each attempt starts with no key marked as held.
    driver{player_}.race();
    ++races;
  } while (offered_a_retry());
  leave_results();
  return_to_garage();
}

// Outside the tutorial it answers at once. Inside, it waits for the results or an "ok", and the
// results win if both are there, so an "ok" on that screen is not taken for a retry.
bool campaigner::offered_a_retry() {
  if (!RaceManager::instance->tutorial_level) {
    return false;
  }
  const auto at_results = [] { return GameManager::instance->game_state == game_state::race_prep; };
  player_.until([&] { return at_results() || player_.can_press("ok"); }, "the tutorial's end");
  if (at_results()) {
    return false;
  }
  player_.tap("ok");
  return true;
}

void campaigner::buy_boat(const std::string& dealer_class) {
  tap({"next_bay", "dealership", dealer_class.c_str(), "buy_cash", "to_garage"});
  player_.reach("race");
}

void campaigner::upgrade() {
  tap({"boat", "engine", "BLOCK", "shop_piston", "next_part", "part_cash", "part_install"});
  for (dismiss_messages(); !player_.can_press("to_garage"); dismiss_messages()) {
    player_.tap("back");
  }
  player_.tap("to_garage");
  player_.reach("race");
}

void campaigner::repair() {
  player_.tap("repair");
  player_.wait(settle_seconds);
  if (player_.can_press("repair_all")) {
    player_.tap("repair_all");
  }
  dismiss_messages();
  player_.tap("back");
}

void campaigner::claim_achievements() {
  tap({"home", "achievements"});
  for (dismiss_messages(); player_.can_press("filter_claim"); dismiss_messages()) {
    player_.tap("filter_claim");
    player_.wait(settle_seconds);
    // Read again on each pass, since a claim changes the list. `claim` points into this copy,
    // which must outlive the tap below.
    const auto controls = pressable_controls();
    const auto claim = std::ranges::find_if(
        controls, [](const seen_control& each) { return each.name.starts_with("claim_"); });
    if (claim == controls.end()) {
      throw stuck{"There is nothing to claim"};
    }
    tap({claim->name.c_str(), "ok"});
    player_.wait(fill_seconds);
  }
  player_.tap("back");
}

// Looks before each drag, so a pin already in view stays put. The drags add up: after all three
// the map has been pulled by 0.3 of the screen across and -0.15 along the other axis. It returns
// without a word if the pin never showed, and leaves that to the caller's tap.
void campaigner::find_on_map(const std::string& pin) {
  player_.reach("globe_area");
  player_.wait(zoom_seconds);
  for (const vec2& sweep : map_sweep) {
    if (player_.can_press(pin)) {
      return;
    }
    const vec2 grip = player_.reach("globe_area");
    player_.drag(grip, grip + sweep * zu::screen);
    player_.wait(settle_seconds);
  }
}

void campaigner::enter(const std::string& pin) {
  tap({"race", "mode_single"});
  find_on_map(pin);
  player_.tap(pin);
  if (pin != "pin_championship") {
    player_.tap("length_quarter");
  }
  tap({"mode_heads_up", "sponsor_oem"});
  player_.reach("event_go");
}

time_block campaigner::race_round() {
  player_.tap("event_go");
  const time_block run = driver{player_}.race();
  ++races;
  leave_results();
  return run;
}

void campaigner::race_event(const std::string& pin) {
  enter(pin);
  // The board offers "event_return" once the event is over, so the number of rounds need not be
  // known.
  while (!player_.can_press("event_return")) {
    race_round();
  }
  return_to_garage();
}

void campaigner::sit_one_out() {
  tap({"home", "quick_race"});
  // Takes the helm but never drives, so the wait in `leave_results` must outlast the round.
  // `races` does not count it.
  driver{player_}.take_the_helm();
  leave_results();
  return_to_garage();
}

void campaigner::leave_results() {
  player_.until([this] { return player_.can_press("results_show"); }, "the result",
                longest_round_seconds);
  player_.tap("results_show");
  player_.wait(fill_seconds);
  dismiss_messages();
  player_.tap("results_continue");
  dismiss_messages();
}

void campaigner::return_to_garage() {
  player_.tap("event_return");
  player_.reach("race");
  dismiss_messages();
}

}  // namespace kelvara::playtest
