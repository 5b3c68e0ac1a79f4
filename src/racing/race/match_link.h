#pragma once

#include "racing/race_types.h"

namespace kelvara {

struct time_block;

/// How far this player has come, as the other player's game is told.
enum class match_flag { location_loaded, race_start, countdown_ready, disqualified };

/// What a two-player race asks of its match. The match answers through `RaceManager`'s
/// `start_prep_timer`, `start_countdown`, `run_countdown` and `force_win`.
class match_link {
 public:
  virtual ~match_link() = default;

  virtual direction own_lane() const = 0;
  /// This player made the room.
  virtual bool hosts_room() const = 0;
  virtual void raise(match_flag flag) = 0;
  /// How long ago both players agreed to start counting down.
  virtual float seconds_since_start_stamp() const = 0;
  virtual void publish_run(const time_block& run) = 0;
  /// Enters a clean run for the table of fastest times.
  virtual void post_fastest_time(float seconds) = 0;
  virtual void disconnect() = 0;
};

}  // namespace kelvara
