#pragma once

#include <string_view>

#include "racing/race_types.h"

namespace kelvara {

struct Location;

/// What the player enters at a pin, and the stage that it has reached.
class race_event {
 public:
  static constexpr int wins_to_beat_a_rival = 2;

  explicit race_event(event_type kind, Location* venue = nullptr);

  void reset_stage();
  void next_stage();

  /// Such as "quick_race".
  std::string_view get_type_string() const;
  /// Such as "Quick Race".
  std::string_view title() const;
  std::string_view badge() const;
  std::string_view stage_title() const;

  bool at_first_stage() const;
  /// Twenty racers qualify for a ladder of sixteen.
  bool has_ladder() const { return type == event_type::points || type == event_type::championship; }
  /// The player runs alone.
  bool is_solo() const { return type == event_type::test || type == event_type::license_test; }

  event_type type;
  Location* location;
  event_stage stage = event_stage::test;
  int rival_race_player_win_count = 0;
  int rival_race_rival_win_count = 0;
};

}  // namespace kelvara
