/*
 * Reads a file's format on the first request and keeps it for later calls.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/clip_reader.h"

namespace kelvara::engine {

audio_clip::audio_clip(std::string name, std::string path)
    : name_(std::move(name)), path_(std::move(path)) {}

const audio_format& audio_clip::format() const {
  if (!format_) {
    format_ = clip_reader{path_}.format();
  }
  return *format_;
}

float audio_clip::length() const {
  const audio_format& layout = format();
  // The test on frames also keeps an all-zero format from dividing by its rate.
  return layout.frames > 0 ? static_cast<float>(layout.frames) / layout.sample_rate : 0;
}

}  // namespace kelvara::engine
