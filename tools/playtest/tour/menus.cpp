/*
 * Goes from the loading screen through home and its side pages to the garage. The loading picture
 * must come before the wait for play, or that screen would be gone.
 */
#include "playtest/tour/tour.h"

namespace kelvara::playtest {

void tour_menus(tour& visit) {
  player& player = visit.player;
  visit.shot("loading");
  player.reach("play");
  visit.shot("home");

  player.tap("two_players");
  visit.shot("two_players");
  player.tap("home");
  player.tap("help");
  visit.shot("help");
  player.tap("settings");
  visit.shot("settings");
  player.tap("rename");
  visit.shot("rename");
  // Backs out without typing, so the player's name stays as it was.
  player.tap("CANCEL");

  player.tap("store");
  visit.shot("store");
  player.tap("earn_gems");
  visit.shot("earn_gems");
  player.tap("rate");
  player.tap("star_4");
  visit.shot("rating");
  player.tap("SEND");
  visit.shot("picture_message");
  player.tap("ok");

  player.tap("home");
  player.tap("play");
  visit.shot("text_message");
  player.tap("ok");
}

}  // namespace kelvara::playtest
