#pragma once

#include <string>
#include <vector>

#include "playtest/player/player.h"

namespace kelvara::playtest {

/// A walk through the game that photographs each screen. Every leg starts and ends in the garage,
/// and may use what the legs before it bought or won.
struct tour {
  playtest::player& player;
  std::string folder;
  int screens = 0;
  /// What each screen got wrong: a control outside the window, or texts over one another.
  std::vector<std::string> faults;

  /// Photographs the screen, and notes its faults.
  void shot(const std::string& name);
};

/// The one leg that starts on the loading screen.
void tour_menus(tour& visit);
/// Buys the first boat.
void tour_garage(tour& visit);
void tour_editor(tour& visit);
/// Races an event from its qualifiers to its end.
void tour_ladder(tour& visit);
void tour_career(tour& visit);
/// Through the two-player lobby as far as the connecting page, and back.
void tour_lobby(tour& visit);
void tour_workshop(tour& visit);
void tour_race(tour& visit);
void tour_rewards(tour& visit);
/// The leaderboard, the cloud backup and, when signed in, the boat show.
void tour_online(tour& visit);

}  // namespace kelvara::playtest
