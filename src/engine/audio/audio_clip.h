#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kelvara::engine {

/// How a sound file's samples are laid out. All zero for a file that cannot be read.
struct audio_format {
  int channels = 0;
  int sample_rate = 0;
  std::int64_t frames = 0;
};

/// A sound file. Only its header is ever read here, and only once somebody asks for the length.
class audio_clip {
 public:
  audio_clip(std::string name, std::string path);

  /// The file's name without its folder and extension.
  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  const audio_format& format() const;
  /// Seconds at pitch 1.
  float length() const;

 private:
  std::string name_;
  std::string path_;
  mutable std::optional<audio_format> format_;
};

}  // namespace kelvara::engine
