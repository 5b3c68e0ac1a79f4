#pragma once

#include <span>

namespace kelvara::engine {

/// A sound made as it plays rather than read from a file: mono, at `sample_rate`, from -1 to 1.
class sound_stream {
 public:
  static constexpr int sample_rate = 48000;

  virtual ~sound_stream() = default;
  /// The next `samples.size()` samples.
  virtual void render(std::span<float> samples) = 0;
};

}  // namespace kelvara::engine
