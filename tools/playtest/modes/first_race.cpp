#include "playtest/driver/campaigner.h"
#include "playtest/mode.h"

namespace kelvara::playtest {

void play_first_race(trial& run) {
  campaigner rookie{run.player};
  rookie.start_out();
  rookie.enter("pin_points");
  const time_block first = rookie.race_round();

  run.report["elapsed_s"] = first.time_1320;
  run.report["speed_mph"] = first.speed_1320;
  if (first.disqualified || first.time_1320 <= 0) {
    throw stuck{"The first round was not run cleanly"};
  }
}

}  // namespace kelvara::playtest
