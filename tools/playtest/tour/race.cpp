/*
 * Runs the tutorial race with a driver at the helm, breaking off the run at set frame counts to
 * take pictures. The pilot's steps depend on their order, from taking the helm through staging and
 * launch to the finish.
 */
#include <array>

#include "playtest/driver/driver.h"
#include "playtest/tour/tour.h"

namespace kelvara::playtest {

void tour_race(tour& visit) {
  constexpr int frames_to_top_speed = 300;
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
  // The condition counts its own calls and turns true on call 301, handing control back for the
  // picture.
  pilot.run([&frames] { return ++frames > frames_to_top_speed; });
  visit.shot("at_speed");
  // Every race camera in turn, at speed, ending back on the chase camera it started with.
  constexpr int frames_to_settle = 40;
  // The nullptr entry stands for a sixth key press, which gets no picture; because of it the
  // element type must be spelled out.
  for (const char* view :
       std::to_array<const char*>({"first_person", "dynamic", "nose", "rival", "orbit", nullptr})) {
    player.key(engine::key::v);
    frames = 0;
    pilot.run([&frames] { return ++frames > frames_to_settle; });
    if (view != nullptr) {
      visit.shot(std::string("at_speed_") + view);
    }
  }
  pilot.run();
  visit.shot("finish");
  pilot.finish();

  player.tap("results_show");
  player.wait(3);
  visit.shot("timeslip");
  player.tap("back");
  player.tap("YES");
  player.reach("race");
}

}  // namespace kelvara::playtest
