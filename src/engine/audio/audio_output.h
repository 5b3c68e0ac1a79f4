#pragma once

#include <memory>

#include "engine/core/system.h"

namespace kelvara::engine {

/// Makes the audio scene heard, at the end of every frame, and changes nothing in it. The shell
/// brings it into being with `the<audio_output>()`; with no sound device it stays silent.
class audio_output : public system {
 public:
  audio_output();
  ~audio_output() override;

  void end_frame() override;

 private:
  class speakers;

  std::unique_ptr<speakers> speakers_;
};

}  // namespace kelvara::engine
