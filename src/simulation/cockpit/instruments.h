#pragma once

#include "framework/prelude.h"

// The flat parts of the cockpit, as the scene hands them over.
namespace kelvara {

struct racer_entry;

/// A round gauge whose scale runs clockwise from 0 to 1.
struct dial {
  static constexpr float sweep_degrees = 220;
  // Where the scales end.
  static constexpr float top_rpm = 10000;
  static constexpr float top_boost = 30;

  /// The roll that points a needle or a marker at a level.
  static constexpr float roll_at(float level) { return (0.5f - level) * sweep_degrees; }
  /// One frame of the needle's travel.
  void ease_to(float target, float rate);

  ui::image* face = nullptr;  ///< Holds the rest; hide it to hide the gauge.
  scene_object* needle = nullptr;
  float level = 0;
};

/// Who is in a lane.
struct racer_card {
  void show(const racer_entry& entry, bool with_dial_in) const;

  ui::element* root = nullptr;
  ui::image* portrait = nullptr;
  ui::label* text_racer = nullptr;
  ui::label* text_boat = nullptr;
  ui::label* dial_in_time = nullptr;
};

/// A lane's start lights, for its light tree to colour.
struct start_lamps {
  ui::image* four = nullptr;
  ui::image* three = nullptr;
  ui::image* two = nullptr;
  ui::image* one = nullptr;
  ui::image* go = nullptr;
  ui::image* dq = nullptr;
};

/// A time to beat, on a plate of its own.
struct time_readout {
  void write(float seconds) const;

  scene_object* root = nullptr;
  ui::label* time = nullptr;
};

}  // namespace kelvara
