#pragma once

#include "racing/race_types.h"

namespace kelvara {

/// The record of one run. Times are seconds and speeds mph; a beam that was not reached holds 0.
struct time_block {
  kelvara::race_mode race_mode = kelvara::race_mode::drag_indexed;
  float time_0 = 0;  ///< The reaction, from green to the 0-ft beam; negative is a red light.
  float time_60 = 0;
  float time_660 = 0;
  float time_875 = 0;
  float time_1000 = 0;
  float time_1320 = 0;
  float speed_0 = 0;
  float speed_60 = 0;
  float speed_660 = 0;
  float speed_875 = 0;
  float speed_1000 = 0;
  float speed_1320 = 0;
  float total_package_time = 0;  ///< The reaction plus the time run over the dial-in.
  float dial_in_time = 0;
  bool disqualified = false;
  bool disqualified_forced = false;  ///< Stopped by race control, not by a beam.
  bool won_round = false;
  /// Written by `calculate_winner`, on the run it is called on.
  float delta = 0;
  float final_time = 0;
  float final_time_other = 0;

  /// The elapsed time at the finish of a race of that length.
  float finish_time(race_length length) const;
  void set_finish_time(race_length length, float time);
  bool is_red_light() const { return time_0 < 0; }

  /// Clears the run, but for its mode, its dial-in and the figures of the last decision.
  void reset();
  void force_disqualify();
  /// A round won without a valid time; the run counts as disqualified so that none is posted.
  void force_win();
  /// Decides the round under this run's mode and marks the winner. Only this run's forced
  /// disqualification counts, so call it on the player's.
  void calculate_winner(time_block& other, race_length length);

  bool operator==(const time_block&) const = default;
};

}  // namespace kelvara
