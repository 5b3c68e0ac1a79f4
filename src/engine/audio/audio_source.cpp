/*
 * Keeps a source's entry in the scene's list of playing sources in step with its `playing_` flag.
 * Starting adds the entry and draws a new take from a counter the whole scene shares; stopping
 * removes it and rewinds to 0. A change of clip or stream, disabling and destruction all go
 * through `stop`.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_scene.h"
#include "engine/audio/sound_stream.h"
#include "engine/core/world.h"

namespace kelvara::engine {

audio_source::audio_source() = default;
audio_source::~audio_source() = default;

void audio_source::set_stream(std::unique_ptr<sound_stream> stream) {
  stop();
  stream_ = std::move(stream);
}

void audio_source::set_clip(const audio_clip* clip) {
  if (clip != clip_) {
    stop();
    clip_ = clip;
  }
}

void audio_source::play() {
  if ((clip_ == nullptr && !stream_) || !enabled() || !object().active_in_hierarchy()) {
    return;
  }
  // Stopping first keeps the source from being listed twice, and rewinds it; a stopped source
  // keeps the time that `seek` gave it.
  if (playing_) {
    stop();
  }
  auto& scene = the<audio_scene>();
  scene.playing_.push_back(this);
  take_ = ++scene.last_take_;
  playing_ = true;
}

void audio_source::play(const audio_clip* clip) {
  set_clip(clip);
  play();
}

void audio_source::stop() {
  if (playing_) {
    std::erase(the<audio_scene>().playing_, this);
  }
  playing_ = false;
  time_ = 0;
}

void audio_source::seek(float seconds) {
  time_ = clip_ != nullptr ? std::clamp(seconds, 0.0f, clip_->length()) : 0;
  take_ = ++the<audio_scene>().last_take_;
}

void audio_source::on_enable() {
  if (play_on_enable && !playing_) {
    play();
  }
}

void audio_source::on_disable() {
  stop();
}

void audio_source::on_destroy() {
  stop();
}

void audio_source::advance(float seconds) {
  if (stream_) {
    time_ += seconds;
    if (!live()) {
      stop();
    }
    return;
  }
  const float length = clip_->length();
  time_ += seconds * std::max(pitch, 0.0f);
  // One started and hidden again before it ever went live has had no `on_disable`.
  if (!live() || (time_ >= length && (!loop || length <= 0))) {
    stop();
  } else {
    // With a 2 s clip, 2.3 wraps to 0.3. The test above has already ruled out a length of 0 here.
    time_ = std::fmod(time_, length);
  }
}

}  // namespace kelvara::engine
