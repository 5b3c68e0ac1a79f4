#pragma once

#include <string>

#include "racing/race_types.h"

namespace kelvara {

class boat;

/// What a racer's card says.
struct racer_entry {
  std::string racer_name;
  std::string boat_name;
  float dial_in_time = 0;
  std::string portrait;  ///< A sprite's name; empty for none.
};

/// What the cockpit needs to know of the race that it is in.
struct cockpit_race {
  boat* boat_player = nullptr;
  race_mode mode = race_mode::drag_heads_up;
  event_type event = event_type::test;
  float index_time = 0;
  racer_entry rival;
  bool networked = false;
  bool race_ended = false;

  bool has_rival() const { return event != event_type::test && event != event_type::license_test; }
};

}  // namespace kelvara
