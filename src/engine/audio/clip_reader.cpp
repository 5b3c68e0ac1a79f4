/*
 * Decodes a sound file through libsndfile into 16-bit samples, by way of floats. The constructor
 * fills in `format_` only for a readable mono or stereo file, and `seek` and `read` look at its
 * frame count before they touch the file.
 */
#include "engine/audio/clip_reader.h"

#include <algorithm>
#include <limits>

#include <sndfile.hh>

#include "engine/core/log.h"

namespace kelvara::engine {
namespace {

// A lossy file may decode a little past full scale, which the library's own conversion wraps round.
std::int16_t quantize(float sample) {
  // Unclamped, 1.02 would become 33422, past the 32767 that fits.
  return static_cast<std::int16_t>(std::clamp(sample, -1.0f, 1.0f) *
                                   std::numeric_limits<std::int16_t>::max());
}

}  // namespace

clip_reader::clip_reader(const std::string& path) : file_(std::make_unique<SndfileHandle>(path)) {
  if (file_->error() != SF_ERR_NO_ERROR) {
    log::error("The sound {} cannot be read: {}", path, file_->strError());
  } else if (file_->channels() > 2) {
    log::error("The sound {} is neither mono nor stereo.", path);
  } else {
    format_ = {file_->channels(), file_->samplerate(), file_->frames()};
  }
}

clip_reader::~clip_reader() = default;

void clip_reader::seek(float seconds) {
  if (format_.frames > 0) {
    const auto frame = static_cast<std::int64_t>(seconds * format_.sample_rate);
    file_->seek(std::clamp<std::int64_t>(frame, 0, format_.frames), SEEK_SET);
  }
}

std::vector<std::int16_t> clip_reader::read(std::int64_t frames, bool loop) {
  if (format_.frames == 0) {
    return {};
  }
  std::vector<float> decoded(frames * format_.channels);
  std::int64_t done = file_->readf(decoded.data(), frames);
  // Asked for 250 frames from the start of a 100-frame clip, this adds laps of 100 and 50. A lap
  // that reads nothing ends the loop, which would otherwise never finish.
  for (std::int64_t lap = 1; loop && done < frames && lap > 0; done += lap) {
    seek(0);
    lap = file_->readf(&decoded[done * format_.channels], frames - done);
  }

  // Sized by what was decoded, so a short read leaves no silence at the end.
  std::vector<std::int16_t> samples(done * format_.channels);
  std::ranges::transform(decoded.begin(), decoded.begin() + std::ssize(samples), samples.begin(),
                         quantize);
  return samples;
}

}  // namespace kelvara::engine
