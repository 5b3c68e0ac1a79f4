#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

class SndfileHandle;

namespace kelvara::engine {

/// Decodes a sound file piece by piece. A file that cannot be read is logged and counts as empty.
class clip_reader {
 public:
  explicit clip_reader(const std::string& path);
  ~clip_reader();

  const audio_format& format() const { return format_; }
  void seek(float seconds);
  /// The next `frames` frames, channels interleaved; fewer at the end unless `loop` wraps round.
  std::vector<std::int16_t> read(std::int64_t frames, bool loop = false);

 private:
  std::unique_ptr<SndfileHandle> file_;
  audio_format format_;
};

}  // namespace kelvara::engine
