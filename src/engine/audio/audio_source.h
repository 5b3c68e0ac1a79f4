#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"

namespace kelvara::engine {

class audio_clip;
class sound_stream;

/// Plays one clip at a time, or a sound that it makes as it plays. Deactivating its object stops
/// it.
class audio_source : public component {
 public:
  audio_source();
  ~audio_source() override;

  float pitch = 1;
  float volume = 1;  ///< Heard as 0 to 1, whatever is written.
  bool loop = false;
  /// Starts from the beginning whenever it goes live.
  bool play_on_enable = false;
  /// The mixer group it plays through.
  std::string group;

  /// A positioned source comes from its object and fades beyond `full_volume_distance` metres.
  bool positioned = false;
  float full_volume_distance = 10;

  const audio_clip* clip() const { return clip_; }
  /// Another clip, or null, stops the source.
  void set_clip(const audio_clip* clip);
  /// A made sound plays in place of any clip, for as long as the source plays, at its own pitch.
  /// The source owns it; another one, or null, stops the source.
  void set_stream(std::unique_ptr<sound_stream> stream);
  sound_stream* stream() const { return stream_.get(); }

  /// From the beginning, or from where a stopped source was told to `seek`. With neither clip nor
  /// stream, or on an inactive object, it does nothing.
  void play();
  void play(const audio_clip* clip);
  void stop();
  void seek(float seconds);

  bool playing() const { return playing_; }
  /// Seconds into the clip.
  float time() const { return time_; }
  /// Names one unbroken stretch of playing, unique in the world: a start or a seek makes a new one.
  unsigned take() const { return take_; }

  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

 private:
  friend class audio_scene;

  void advance(float seconds);

  const audio_clip* clip_ = nullptr;
  std::unique_ptr<sound_stream> stream_;
  float time_ = 0;
  unsigned take_ = 0;
  bool playing_ = false;
};

}  // namespace kelvara::engine
