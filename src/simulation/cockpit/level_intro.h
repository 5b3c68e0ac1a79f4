#pragma once

#include "framework/prelude.h"

namespace kelvara {

class table_weather;

/// The card that names the lake and the event while the camera flies in.
class level_intro : public component {
 public:
  void load_metadata();
  /// Slides the card away and lets the fly-over run on.
  void close();
  void skip_cutscene();
  void force_off();

  /// The race answers by writing `title` and `subtitle`, and by starting its music.
  event<> EVENT_opened;

  ui::element* card = nullptr;
  /// Covers the screen, and skips the fly-over when it is tapped.
  scene_object* buffer = nullptr;
  ui::label* title = nullptr;
  ui::label* subtitle = nullptr;
  ui::label* event_class = nullptr;
  ui::label* event_status = nullptr;
  ui::image* event_icon = nullptr;
  kelvara::table_weather* table_weather = nullptr;
};

}  // namespace kelvara
