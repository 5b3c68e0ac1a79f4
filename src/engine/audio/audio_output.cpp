/*
 * Gives each audible take in the audio scene an OpenAL voice and updates it at the end of the
 * frame. follow first fades out and drops the voices whose take has ended, then creates or updates
 * the others. Short clips share one buffer per clip, while long clips and streams get a voice
 * without one. If no device opens, speakers_ is left empty and end_frame does nothing.
 */
#include "engine/audio/audio_output.h"

#include <map>

#include <AL/alc.h>

#include "engine/audio/audio_scene.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/voice.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace kelvara::engine {
namespace {

/// Clips longer than this are streamed instead of being decoded whole.
constexpr float longest_buffered_seconds = 8;

struct close_device {
  void operator()(ALCdevice* device) const { alcCloseDevice(device); }
};

struct destroy_context {
  void operator()(ALCcontext* context) const {
    // A context must not be current when it is destroyed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
  }
};

}  // namespace

/// An open device with a voice for each take that is playing.
class audio_output::speakers {
 public:
  bool open() {
    device_.reset(alcOpenDevice(nullptr));
    context_.reset(device_ ? alcCreateContext(device_.get(), nullptr) : nullptr);
    return context_ && alcMakeContextCurrent(context_.get()) == ALC_TRUE;
  }

  void follow(const audio_scene& scene) {
    release_ended(scene);
    for (const audio_source* source : scene.playing()) {
      if (source->stream() != nullptr || source->clip()->length() > 0) {
        voice_of(*source).follow(*source, scene.mixer.mix(source->group), scene.listener);
      }
    }
  }

 private:
  void release_ended(const audio_scene& scene) {
    for (auto each = voices_.begin(); each != voices_.end();) {
      const bool wanted = std::ranges::count(scene.playing(), each->first, &audio_source::take) > 0;
      // fade_out is called only for a voice that is no longer wanted, and the voice stays until it
      // returns false.
      each = wanted || each->second.fade_out() ? std::next(each) : voices_.erase(each);
    }
  }

  voice& voice_of(const audio_source& source) {
    const audio_clip* clip = source.clip();
    const sample_buffer* samples = nullptr;
    if (source.stream() == nullptr && clip->length() <= longest_buffered_seconds) {
      // The buffer is made only on the clip's first use. Map nodes do not move, so the pointer
      // stays valid as more clips are added.
      samples = &buffers_.try_emplace(clip, *clip).first->second;
    }
    return voices_.try_emplace(source.take(), source, samples).first->second;
  }

  // Each of these needs the ones above it.
  std::unique_ptr<ALCdevice, close_device> device_;
  // Members are destroyed in reverse order, so the voices go first and the device last.
  std::unique_ptr<ALCcontext, destroy_context> context_;
  std::map<const audio_clip*, sample_buffer> buffers_;
  std::map<unsigned, voice> voices_;
};

audio_output::audio_output() : speakers_(std::make_unique<speakers>()) {
  if (!speakers_->open()) {
    log::message("There is no sound device, so the game is silent.");
    speakers_.reset();
  }
}

audio_output::~audio_output() = default;

void audio_output::end_frame() {
  if (speakers_) {
    speakers_->follow(the<audio_scene>());
  }
}

}  // namespace kelvara::engine
