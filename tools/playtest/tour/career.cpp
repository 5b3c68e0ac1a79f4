#include "playtest/tour/tour.h"

namespace kelvara::playtest {

void tour_career(tour& visit) {
  player& player = visit.player;
  player.tap("license_change");
  visit.shot("licenses");
  player.tap("back");

  player.tap("race");
  player.wait(0.5f);
  if (player.sees("want to play the tutorial")) {
    player.tap("NO");
    player.tap("ok");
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
}

}  // namespace kelvara::playtest
