// The mix mode: plays the home menu, the garage and a whole practice race in real time with the
// sound output open, and reports when each phase began and ended, counted from the moment the
// output opened. A capture of the output (scripts/mix-levels.sh) then gives each phase's level.

#include "boat_model/boat_profile.h"
#include "framework/game_manager.h"
#include "playtest/driver/driver.h"
#include "playtest/mode.h"
#include "racing/race/race_manager.h"
#include "racing/timing/timekeep_drag.h"
#include "saves/data_manager.h"
#include "simulation/boat/boat.h"
#include "simulation/engine/engine_controller.h"

namespace kelvara::playtest {
namespace {

using seconds = std::chrono::duration<double>;

constexpr float settle_seconds = 2;
constexpr float music_seconds = 6;
constexpr int taps = 12;
constexpr float between_taps = 0.5f;
/// The run is measured from this far past the start line, once the boat is up on the plane.
constexpr float run_in_seconds = 1;
constexpr float after_finish_seconds = 4;
constexpr float idle_revs = engine_controller::idle_rpm * 1.1f;

/// Phases by name, each from and to in seconds of sound output.
class phase_log {
 public:
  explicit phase_log(trial& run) : run_{run} {}

  void begin(const std::string& name) {
    name_ = name;
    from_ = now();
  }
  void end() {
    run_.report["phases"].push_back({{"name", name_}, {"from_s", from_}, {"to_s", now()}});
  }

 private:
  double now() const {
    return seconds{std::chrono::steady_clock::now() - *run_.sound_opened}.count();
  }

  trial& run_;
  std::string name_;
  double from_ = 0;
};

timekeep_drag& timing() {
  return *RaceManager::instance->boat_player->timekeep_drag;
}

}  // namespace

void play_mix(trial& run) {
  if (!run.sound_opened) {
    throw std::invalid_argument{"The mix mode listens to the sound output: give --sound."};
  }
  player& hands = run.player;
  phase_log phases{run};
  run.report["phases"] = json::array();

  // The home menu, its music, and taps on its buttons over it.
  hands.until("QUICK RACE");
  hands.wait(settle_seconds);
  phases.begin("home_music");
  hands.wait(music_seconds);
  phases.end();
  // A setting that two taps leave as it was, on the page that opens over the home menu.
  hands.tap("settings");
  hands.wait(settle_seconds);
  phases.begin("button_taps");
  for (int tap = 0; tap < taps; ++tap) {
    hands.tap("camera");
    hands.wait(between_taps);
  }
  phases.end();
  hands.tap("home");
  hands.until("QUICK RACE");

  hands.tap("garage_poster");
  hands.until([] { return GameManager::instance->game_state == game_state::garage; }, "the garage");
  hands.wait(settle_seconds);
  if (hands.can_press("ok")) {
    hands.tap("ok");
  }
  hands.wait(settle_seconds);
  phases.begin("garage_music");
  hands.wait(music_seconds);
  phases.end();

  hands.tap("home");
  hands.until("QUICK RACE");
  GameManager::instance->current_boat->load_profile(
      DataManager::instance->dealership_list.front().profiles.front()->clone());
  RaceManager::instance->toggle_practice();
  driver pilot{hands};
  pilot.take_the_helm();
  RaceManager::instance->boat_player->timekeep_drag->explode_engine = false;
  pilot.stage();
  // The engine runs down from the revs that brought the boat to the rope before it idles.
  const engine_controller& motor = *RaceManager::instance->boat_player->engine_controller;
  const float full_countdown = timing().countdown_time;
  const auto counting_down = [&] { return timing().countdown_time < full_countdown; };
  hands.until([&] { return motor.rpm < idle_revs || counting_down(); }, "the engine to idle");
  phases.begin("idle_at_rope");
  hands.until(counting_down, "the countdown");
  phases.end();

  pilot.launch();
  pilot.run([] { return timing().race_time > run_in_seconds; });
  phases.begin("full_throttle");
  pilot.run();
  phases.end();

  phases.begin("after_finish");
  hands.wait(after_finish_seconds);
  phases.end();
  pilot.finish();
}

}  // namespace kelvara::playtest
