/*
 * Tours the career screens, then plays a whole event. The first leg only browses, backing out of a
 * bracket event at qualifying and out of a quick race before its start; the second lets a
 * campaigner race round after round.
 */
#include <fmt/format.h>

#include "playtest/driver/campaigner.h"
#include "playtest/tour/tour.h"

namespace kelvara::playtest {

void tour_career(tour& visit) {
  player& player = visit.player;
  player.tap("license_change");
  visit.shot("license_kinds");
  player.tap("kind_drag");
  visit.shot("licenses");
  player.tap("back");

  player.tap("race");
  player.wait(0.5f);
  // Only this first entry handles the question; the later tap on race goes straight to
  // mode_single, so it must be settled here.
  if (player.sees("want to play the tutorial")) {
    player.tap("NO");
    player.tap("ok");
  } else {
    player.tap("mode_single");
  }
  player.reach("pin_home");
  player.wait(2);
  visit.shot("world_map");

  player.tap("pin_points");
  visit.shot("event_length");
  player.tap("length_quarter");
  visit.shot("event_mode");
  player.tap("mode_bracket");
  visit.shot("event_sponsor");
  player.tap("sponsor_oem");
  visit.shot("qualifying");
  player.tap("back");
  player.tap("back");
  player.reach("race");

  // A race of one round: two portraits and the round's figures in place of the ladder.
  player.tap("race");
  player.tap("mode_single");
  player.reach("pin_home");
  player.wait(2);
  // The quick race pin may be absent; then only the map needs closing, with one back instead of
  // two.
  if (player.can_press("pin_quick_race")) {
    for (const char* control :
         {"pin_quick_race", "length_quarter", "mode_heads_up", "sponsor_oem"}) {
      player.tap(control);
    }
    player.reach("event_go");
    visit.shot("quick_race_board");
    player.tap("back");
    player.tap("back");
  } else {
    player.tap("back");
  }
  player.reach("race");
}

void tour_ladder(tour& visit) {
  constexpr float scroll_seconds = 3;
  player& player = visit.player;
  campaigner racer{player};
  racer.enter("pin_points");
  // Rounds count from 1, so two rounds give ladder_1 and ladder_2; the loop ends once event_return
  // can be pressed.
  for (int round = 1; !player.can_press("event_return"); ++round) {
    racer.race_round();
    player.wait(scroll_seconds);
    visit.shot(fmt::format("ladder_{}", round));
  }
  racer.return_to_garage();
}

}  // namespace kelvara::playtest
