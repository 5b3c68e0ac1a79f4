#include "engine/render/filament/driver.h"

#include <cstdlib>

#include "engine/render/filament/opengl_check.h"
#include "engine/render/filament/renderer.h"

namespace kelvara::engine::gpu {

driver::driver() {
  // Mesa's software renderer draws coloured blocks when Filament tone-maps through this extension.
  setenv("MESA_EXTENSION_OVERRIDE", "-GL_EXT_shader_framebuffer_fetch", 0);
  require_opengl();
  engine_ = filament::Engine::create(filament::Engine::Backend::OPENGL);
  if (engine_ == nullptr) {
    throw display_error{"The renderer could not start on this OpenGL driver."};
  }
}

driver::~driver() {
  engine_->flushAndWait();
  filament::Engine::destroy(&engine_);
}

}  // namespace kelvara::engine::gpu
