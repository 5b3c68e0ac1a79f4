#include "playtest/checks/invariants.h"
#include "playtest/driver/campaigner.h"
#include "playtest/mode.h"
#include "racing/race/race_manager.h"
#include "racing/timing/timekeep_drag.h"
#include "simulation/boat/boat.h"

namespace kelvara::playtest {
namespace {

/// An engine that lets go is the luck of the draw, not the driving, so the event's next round
/// stands in for that one.
bool engine_let_go() {
  return RaceManager::instance->boat_player->timekeep_drag->result_type ==
         result_type::disqualified_engine_failure;
}

}  // namespace

void play_first_race(trial& run) {
  campaigner rookie{run.player};
  rookie.start_out();
  rookie.enter("pin_points");
  time_block first = rookie.race_round();
  while (engine_let_go() && !run.player.can_press("event_return")) {
    first = rookie.race_round();
  }

  run.report["elapsed_s"] = first.time_1320;
  run.report["speed_mph"] = first.speed_1320;
  if (first.disqualified || first.time_1320 <= 0) {
    throw stuck{"The first round was not run cleanly"};
  }
  // Home again, so that the next start opens on the garage and not on the event's board.
  if (!find_way_home(run.player)) {
    throw stuck{"No way home from the first event"};
  }
}

}  // namespace kelvara::playtest
