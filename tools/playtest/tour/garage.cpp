/*
 * Shoots the garage, its lounge and the dealership, where it buys the boat that later legs work
 * on. The empty bay has to be photographed first, since the purchase fills it.
 */
#include "playtest/tour/tour.h"

namespace kelvara::playtest {
namespace {

constexpr float camera_glide_seconds = 2.5f;

void settle_and_shoot(tour& visit, const std::string& name) {
  visit.player.wait(camera_glide_seconds);
  visit.shot(name);
}

void tour_lounge(tour& visit) {
  player& player = visit.player;
  player.tap("previous_bay");
  settle_and_shoot(visit, "lounge");
  player.tap("tv");
  player.tap("tv_info");
  settle_and_shoot(visit, "tv");
  player.tap("back");

  player.tap("previous_bay");
  player.tap("jukebox");
  player.tap("next_album");
  settle_and_shoot(visit, "jukebox");
  player.tap("back");
  // Two steps forward undo the two previous_bay taps above, so the tour resumes at the bay it
  // left.
  player.tap("next_bay");
  player.tap("next_bay");
}

}  // namespace

void tour_garage(tour& visit) {
  player& player = visit.player;
  settle_and_shoot(visit, "empty_bay");
  tour_lounge(visit);

  player.tap("dealership");
  settle_and_shoot(visit, "dealership");
  player.tap("shop_circle");
  settle_and_shoot(visit, "dealership_circuit");
  player.tap("shop_drag");
  player.tap("sorvex_hydro");
  player.tap("DIABLO");
  settle_and_shoot(visit, "dealership_hydro");
  player.tap("back");
  player.tap("river_racer");
  settle_and_shoot(visit, "dealership_starter");

  player.tap("buy_cash");
  settle_and_shoot(visit, "own_boat");
  player.tap("engine");
  settle_and_shoot(visit, "engine");
  player.tap("BLOCK");
  settle_and_shoot(visit, "engine_block");
  // Leaves the three pages opened since the purchase: block, engine and boat.
  for (int step = 0; step < 3; ++step) {
    player.tap("back");
  }
  settle_and_shoot(visit, "garage");
  // Selling goes only as far as its question; NO keeps the boat, which the editor and workshop
  // legs need.
  player.tap("sell");
  visit.shot("question");
  player.tap("NO");
}

}  // namespace kelvara::playtest
