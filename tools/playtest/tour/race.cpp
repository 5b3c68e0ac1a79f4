#include "playtest/driver/driver.h"
#include "playtest/tour/tour.h"

namespace kelvara::playtest {

void tour_race(tour& visit) {
  player& player = visit.player;
  player.tap("home");
  player.tap("tutorial");
  player.reach("skip_intro");
  visit.shot("fly_over");

  driver pilot{player};
  pilot.take_the_helm();
  pilot.stage();
  player.wait(2);
  visit.shot("rope");
  pilot.launch();
  visit.shot("launch");
  int frames = 0;
  pilot.run([&frames] { return ++frames > 300; });
  visit.shot("at_speed");
  pilot.run();
  visit.shot("finish");
  pilot.finish();
}

}  // namespace kelvara::playtest
