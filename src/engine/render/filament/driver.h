#pragma once

#include <filament/Engine.h>

namespace kelvara::engine::gpu {

/// Filament's engine on OpenGL. Throws `display_error` where that cannot run.
class driver {
 public:
  driver();
  ~driver();
  driver(const driver&) = delete;
  driver& operator=(const driver&) = delete;

  filament::Engine& engine() const { return *engine_; }

 private:
  filament::Engine* engine_ = nullptr;
};

}  // namespace kelvara::engine::gpu
