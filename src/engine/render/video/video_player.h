#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/render/texture.h"

namespace kelvara::engine {

class mesh_renderer;
class theora_decoder;

/// Plays a clip of assets/video on a texture, in real time. It starts from the beginning whenever
/// its object is activated, and shows on the `mesh_renderer` given as its `screen`.
/// Clips are silent: play their sound from `on_started`.
class video_player : public component {
 public:
  video_player();
  ~video_player() override;

  /// The file's name without ".ogv".
  std::string clip;
  bool looping = false;
  /// Its first slot takes the picture while this plays. It may be null, and may be shared.
  mesh_renderer* screen = nullptr;

  /// At every start, also that of another loop.
  event<video_player&> on_started;
  /// At the end of the clip, whether it loops or not.
  event<video_player&> on_ended;

  /// Reads the clip, if it has not yet. One that is missing or damaged logs an error, once.
  bool prepare();
  /// Takes the clip from a file's bytes instead.
  bool prepare(std::span<const std::uint8_t> file);
  void play();
  void stop() { playing_ = false; }

  bool playing() const { return playing_; }
  /// Seconds; the length is 0 until the clip is prepared.
  float time() const { return time_; }
  float length() const;
  /// Kept up to date only when the scene is drawn.
  std::shared_ptr<const texture> picture() const { return picture_; }

  void on_enable() override { play(); }
  void on_disable() override { stop(); }
  void on_update() override;

 private:
  void show_frame();

  std::unique_ptr<theora_decoder> decoder_;
  std::shared_ptr<texture> picture_;
  std::string prepared_clip_;
  bool playing_ = false;
  float time_ = 0;
  int shown_frame_ = -1;
};

}  // namespace kelvara::engine
