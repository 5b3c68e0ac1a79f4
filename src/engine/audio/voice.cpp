#include "engine/audio/voice.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/efx.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_stream.h"
#include "engine/core/scene_object.h"

namespace kelvara::engine {
namespace {

/// Six of these are queued: enough to play on through the loading of a level.
constexpr float stream_buffer_seconds = 0.4f;
/// OpenAL's low-pass is a shelf: it is given the gain that a true one would have at this frequency.
constexpr float shelf_hz = 5000;
constexpr float lowest_pitch = 0.01f;
/// A made sound answers the game within the six of these that are queued: an engine is heard to
/// change as the throttle does.
constexpr float made_buffer_seconds = 0.02f;
constexpr int made_buffer_frames =
    static_cast<int>(made_buffer_seconds * sound_stream::sample_rate);
constexpr int fade_out_frames = 3;

void upload(ALuint buffer, const audio_format& format, const std::vector<std::int16_t>& samples) {
  alBufferData(buffer, format.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
               static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), format.sample_rate);
}

ALint read_integer(ALuint source, ALenum property) {
  ALint value = 0;
  alGetSourcei(source, property, &value);
  return value;
}

}  // namespace

sample_buffer::sample_buffer(const audio_clip& clip) {
  clip_reader reader{clip.path()};
  alGenBuffers(1, &id_);
  upload(id_, reader.format(), reader.read(reader.format().frames));
}

sample_buffer::~sample_buffer() {
  alDeleteBuffers(1, &id_);
}

voice::voice(const audio_source& source, const sample_buffer* samples) {
  alGenSources(1, &id_);
  alSourcei(id_, AL_SOURCE_RELATIVE, AL_TRUE);
  if (source.stream() != nullptr) {
    made_ = source.stream();
    alGenBuffers(stream_buffer_count, stream_buffers_.data());
  } else if (samples != nullptr) {
    alSourcei(id_, AL_BUFFER, static_cast<ALint>(samples->id()));
    alSourcef(id_, AL_SEC_OFFSET, source.time());
  } else {
    stream_ = std::make_unique<clip_reader>(source.clip()->path());
    stream_->seek(source.time());
    alGenBuffers(stream_buffer_count, stream_buffers_.data());
  }
}

voice::~voice() {
  alDeleteSources(1, &id_);
  if (stream_ || made_ != nullptr) {
    alDeleteBuffers(stream_buffer_count, stream_buffers_.data());
  }
  if (filter_ != 0) {
    alDeleteFilters(1, &filter_);
  }
}

void voice::follow(const audio_source& source, group_mix mix, const scene_object* listener) {
  alSourcef(id_, AL_GAIN, clamp01(source.volume) * mix.gain);
  alSourcef(id_, AL_PITCH, made_ != nullptr ? 1 : std::max(source.pitch, lowest_pitch));
  place(source, listener);
  filter(mix.cutoff_hz);
  if (made_ != nullptr) {
    feed_made();
    return;
  }
  if (stream_) {
    feed(source.loop);
    return;
  }
  alSourcei(id_, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);
  if (!std::exchange(started_, true)) {
    alSourcePlay(id_);
  }
}

bool voice::fade_out() {
  // The device runs a little behind the scene, so the first frame lets a clip's tail through.
  if (++fade_frames_ > 1) {
    alSourcef(id_, AL_GAIN, 0);
  }
  return fade_frames_ <= fade_out_frames && read_integer(id_, AL_SOURCE_STATE) == AL_PLAYING;
}

// OpenAL's listener stays at its origin, looking along its -z.
void voice::place(const audio_source& source, const scene_object* listener) const {
  vec3 offset;
  if (source.positioned && listener != nullptr) {
    offset =
        glm::conjugate(listener->rotation()) * (source.object().position() - listener->position());
  }
  alSource3f(id_, AL_POSITION, offset.x, offset.y, -offset.z);
  alSourcef(id_, AL_REFERENCE_DISTANCE, source.full_volume_distance);
}

void voice::filter(float cutoff_hz) {
  if (std::exchange(cutoff_hz_, cutoff_hz) == cutoff_hz) {
    return;
  }
  if (filter_ == 0) {
    alGenFilters(1, &filter_);
    alFilteri(filter_, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
  }
  const float ratio = shelf_hz / std::max(cutoff_hz, 1.0f);
  alFilterf(filter_, AL_LOWPASS_GAINHF, 1 / std::hypot(1.0f, ratio * ratio));
  alSourcei(id_, AL_DIRECT_FILTER, static_cast<ALint>(filter_));
}

// New buffers join one a frame, so that starting a piece of music costs no frame much.
void voice::feed(bool loop) {
  bool queued = false;
  for (ALint spent = read_integer(id_, AL_BUFFERS_PROCESSED); spent > 0; --spent) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(id_, 1, &buffer);
    queued = queue(buffer, loop) || queued;
  }
  if (stream_buffers_used_ < stream_buffer_count) {
    queued = queue(stream_buffers_[stream_buffers_used_++], loop) || queued;
  }
  if (queued && read_integer(id_, AL_SOURCE_STATE) != AL_PLAYING) {
    alSourcePlay(id_);
  }
}

// All of a made sound's buffers are queued at once, so that it never starts short.
void voice::feed_made() {
  std::vector<ALuint> free;
  for (ALint spent = read_integer(id_, AL_BUFFERS_PROCESSED); spent > 0; --spent) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(id_, 1, &buffer);
    free.push_back(buffer);
  }
  while (stream_buffers_used_ < stream_buffer_count) {
    free.push_back(stream_buffers_[stream_buffers_used_++]);
  }
  std::vector<float> made(made_buffer_frames);
  std::vector<std::int16_t> samples(made_buffer_frames);
  for (const ALuint buffer : free) {
    made_->render(made);
    std::ranges::transform(made, samples.begin(), [](float v) {
      return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767));
    });
    upload(buffer, {.channels = 1, .sample_rate = sound_stream::sample_rate}, samples);
    alSourceQueueBuffers(id_, 1, &buffer);
  }
  if (read_integer(id_, AL_SOURCE_STATE) != AL_PLAYING) {
    alSourcePlay(id_);
  }
}

bool voice::queue(ALuint buffer, bool loop) {
  const audio_format& format = stream_->format();
  const auto samples =
      stream_->read(static_cast<std::int64_t>(stream_buffer_seconds * format.sample_rate), loop);
  if (samples.empty()) {
    return false;
  }
  upload(buffer, format, samples);
  alSourceQueueBuffers(id_, 1, &buffer);
  return true;
}

}  // namespace kelvara::engine
