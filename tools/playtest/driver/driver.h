#pragma once

#include "playtest/player/player.h"
#include "racing/time_block.h"

namespace kelvara::playtest {

/// Drives the player's boat through a round with the keyboard alone, watching it as a person would.
class driver {
 public:
  explicit driver(playtest::player& hands) : player_(hands) {}

  bool use_nitrous = false;

  /// From anywhere on the way to a race until the round has ended; returns the player's run.
  time_block race();

  // The same, a step at a time.
  /// Skips the fly-over and dismisses the opening hint.
  void take_the_helm();
  void stage();
  /// Rolls up to the 0-ft beam, to cross it just after the green.
  void launch();
  /// Flat out until `done`, or until the run is over.
  void run(const std::function<bool()>& done = [] { return false; });
  /// Lifts off and waits for the rival.
  time_block finish();

 private:
  void drive_until(const std::function<bool()>& done, const std::string& what,
                   const std::function<void()>& each_frame);
  void hold(engine::key code, bool down);
  void shift_up();
  void keep_lane();
  void dismiss_hint();

  playtest::player& player_;
  std::map<engine::key, bool> held_;
};

}  // namespace kelvara::playtest
