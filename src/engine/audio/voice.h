#pragma once

#include <array>
#include <memory>

#include <AL/al.h>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/clip_reader.h"

namespace kelvara::engine {

class audio_source;
class scene_object;
class sound_stream;

/// A clip decoded whole into an OpenAL buffer.
class sample_buffer {
 public:
  explicit sample_buffer(const audio_clip& clip);
  ~sample_buffer();
  sample_buffer(const sample_buffer&) = delete;
  sample_buffer& operator=(const sample_buffer&) = delete;

  ALuint id() const { return id_; }

 private:
  ALuint id_ = 0;
};

/// The OpenAL source that sounds one take of an `audio_source`. Only `audio_output` uses it.
class voice {
 public:
  /// Plays `samples`, or the sound that the source makes, or else streams its clip from its file.
  voice(const audio_source& source, const sample_buffer* samples);
  ~voice();
  voice(const voice&) = delete;
  voice& operator=(const voice&) = delete;

  /// Takes on the source's settings, and starts or feeds the sound.
  void follow(const audio_source& source, group_mix mix, const scene_object* listener);
  /// For a voice whose source has stopped: one step of a fade that avoids a click. False once over.
  bool fade_out();

 private:
  static constexpr int stream_buffer_count = 6;

  void place(const audio_source& source, const scene_object* listener) const;
  void filter(float cutoff_hz);
  void feed(bool loop);
  void feed_made();
  bool queue(ALuint buffer, bool loop);

  ALuint id_ = 0;
  ALuint filter_ = 0;
  std::unique_ptr<clip_reader> stream_;
  sound_stream* made_ = nullptr;  ///< The source's own, which outlives every take it plays.
  std::array<ALuint, stream_buffer_count> stream_buffers_{};
  int stream_buffers_used_ = 0;
  float cutoff_hz_ = group_mix{}.cutoff_hz;
  bool started_ = false;
  int fade_frames_ = 0;
};

}  // namespace kelvara::engine
