#include "engine/render/filament/driver.h"

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

#include "engine/render/filament/opengl_check.h"
#include "engine/render/filament/renderer.h"

namespace kelvara::engine::gpu {
namespace {

// Filament announces itself on standard output, which belongs to the program's own results.
filament::Engine* create_quietly() {
  std::fflush(stdout);
  const int real_output = dup(STDOUT_FILENO);
  const int nowhere = open("/dev/null", O_WRONLY);
  dup2(nowhere, STDOUT_FILENO);
  filament::Engine* engine = filament::Engine::create(filament::Engine::Backend::OPENGL);
  std::fflush(stdout);
  dup2(real_output, STDOUT_FILENO);
  close(nowhere);
  close(real_output);
  return engine;
}

}  // namespace

driver::driver() {
  // Mesa's software renderer draws coloured blocks when Filament tone-maps through this extension.
  setenv("MESA_EXTENSION_OVERRIDE", "-GL_EXT_shader_framebuffer_fetch", 0);
  require_opengl();
  engine_ = create_quietly();
  if (engine_ == nullptr) {
    throw display_error{"The renderer could not start on this OpenGL driver."};
  }
}

driver::~driver() {
  engine_->flushAndWait();
  filament::Engine::destroy(&engine_);
}

}  // namespace kelvara::engine::gpu
