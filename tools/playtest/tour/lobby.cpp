#include "playtest/tour/tour.h"

namespace kelvara::playtest {

void tour_lobby(tour& visit) {
  player& player = visit.player;
  player.tap("race");
  player.reach("mode_two_players");
  visit.shot("lobby_main");
  player.tap("mode_two_players");
  player.reach("match_public");
  player.wait(2);
  visit.shot("world_map_two_players");

  player.tap("match_public");
  player.reach("matchmake");
  visit.shot("lobby_public");
  player.tap("back");
  player.reach("mode_private");
  visit.shot("lobby_modes");
  player.tap("mode_private");
  player.reach("host");
  visit.shot("lobby_private");
  player.tap("host");
  player.reach("back");
  player.wait(1);
  visit.shot("lobby_connecting");

  // Connecting, private, modes, main, and home.
  constexpr int pages = 4;
  for (int step = 0; step < pages; ++step) {
    player.tap("back");
    player.wait(0.5f);
  }
  // With a server the room may open as the first back is tapped, and take one more.
  constexpr int most_extra_backs = 4;
  for (int step = 0; step < most_extra_backs && !player.can_press("repair"); ++step) {
    player.wait(0.5f);
    if (!player.can_press("repair")) {
      player.tap("back");
    }
  }
  player.reach("race");
}

}  // namespace kelvara::playtest
