#include "engine/core/world.h"
#include "playtest/tour/tour.h"
#include "services/connections.h"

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
  if (engine::the<services::connections>().rooms != nullptr) {
    // Left while it still connects, the room would open over whatever comes next.
    player.until("YOUR ROOM CODE");
    player.wait(1);
    visit.shot("lobby_room");
  } else {
    player.wait(1);
    visit.shot("lobby_connecting");
  }

  // Connecting or the room, private, modes, main, and home.
  constexpr int pages = 4;
  for (int step = 0; step < pages; ++step) {
    player.tap("back");
    player.wait(0.5f);
  }
  player.reach("race");
}

}  // namespace kelvara::playtest
