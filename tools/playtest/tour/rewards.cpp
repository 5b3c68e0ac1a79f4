/*
 * Visits the records pages, then opens a basic chest and photographs it from closed to prize.
 * Messages that rewards bring up are cleared before the walk goes on.
 */
#include "playtest/tour/tour.h"

namespace kelvara::playtest {
namespace {

void dismiss_messages(player& player) {
  // Each check comes half a second after the last tap, so a following message has time to appear;
  // two in a row take three waits.
  for (player.wait(0.5f); player.can_press("ok"); player.wait(0.5f)) {
    player.tap("ok");
  }
}

void tour_records(tour& visit) {
  player& player = visit.player;
  player.tap("home");
  player.tap("achievements");
  visit.shot("achievements");
  // The claim is optional, so the leg also runs when this achievement has nothing to give.
  if (player.can_press("claim_buy_boat_x1")) {
    player.tap("claim_buy_boat_x1");
    dismiss_messages(player);
  }
  player.tap("home");
  player.tap("journal");
  visit.shot("journal");
}

}  // namespace

void tour_rewards(tour& visit) {
  player& player = visit.player;
  tour_records(visit);

  player.tap("wallet_chips");
  visit.shot("blue_chips");
  player.tap("tab_chests");
  visit.shot("chests");
  player.tap("chest_odds");
  visit.shot("chest_odds");
  player.tap("ok");

  player.tap("open_basic");
  player.reach("open_chest");
  visit.shot("chest");
  player.tap(player.can_press("open_all") ? "open_all" : "open_chest");
  player.wait(1);
  visit.shot("chest_open");
  player.until("You won");
  visit.shot("chest_prize");
  dismiss_messages(player);
  player.tap("queue_next");
}

}  // namespace kelvara::playtest
