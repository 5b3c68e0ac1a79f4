#pragma once

#include "racing/race_types.h"

// The strip's measurements in metres. It runs along +z from the 0-ft beam, with east at +x.
namespace kelvara::strip_layout {

inline constexpr float feet_per_metre = 3.28084f;

inline constexpr float lane_centre = 9;
/// From the centre line to the outer boundary.
inline constexpr float lane_width = 19;

/// From the stage beam to the 0-ft beam: the room for a rolling launch.
inline constexpr float run_up = 35.1335f;
inline constexpr float spawn = -58;
inline constexpr float course_start = -110;
inline constexpr float course_end = 1250;

constexpr float side_of(direction lane) {
  return lane == direction::east ? 1 : -1;
}

constexpr float distance_of(timestamp_type beam) {
  constexpr float feet[] = {0, 60, 660, 875, 1000, 1320};
  return feet[static_cast<int>(beam)] / feet_per_metre;
}

constexpr timestamp_type finish_beam(race_length length) {
  return length == race_length::drag_1000 ? timestamp_type::distance_1000
                                          : timestamp_type::distance_1320;
}

}  // namespace kelvara::strip_layout
