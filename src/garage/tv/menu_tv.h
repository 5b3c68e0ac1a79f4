#pragma once

#include "engine/core/random.h"
#include "engine/ui/fwd.h"
#include "framework/prelude.h"
#include "garage/tv/tv_schedule.h"

namespace kelvara {

namespace engine {
class animator;
class audio_source;
class video_player;
}  // namespace engine

/// The living room's TV, and the close-up in which the player turns its knobs.
class menu_tv : public component {
 public:
  /// Switches the set on, once.
  void load_tv();
  /// Moves in for a look, and back out. The set plays on either way.
  void load_metadata();
  void close();

  void toggle_channel();
  void toggle_volume();
  void toggle_channel_viewer();

  /// A knob of the model and the button laid over it. Its states are named "1", "2", ...
  struct knob {
    engine::animator* anim = nullptr;
    engine::ui::element* button = nullptr;
  };

  tv_schedule schedule;
  /// One player for every clip, so that only one decoder is held at a time; it changes clip
  /// behind the static between channels or at the end of a clip, where a pause does not show.
  engine::video_player* player = nullptr;
  engine::audio_source* audio = nullptr;
  knob knob_channel;
  knob knob_volume;
  scene_object* vcam = nullptr;
  scene_object* button_info = nullptr;
  scene_object* channel_viewer = nullptr;
  engine::ui::label* description = nullptr;

  void on_late_update() override;

 private:
  void play(const tv_metadata& video);
  void turn(const knob& turned, int index, std::string_view sound);

  /// Of its own, so that what is on TV never changes a race.
  engine::random_source random_;
  int volume_index = 2;
};

}  // namespace kelvara
