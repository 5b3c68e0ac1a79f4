/*
 * Finds out by trial whether the X display can give an OpenGL 4.1 context. `require_opengl` opens
 * a connection of its own, lets `can_create_context` create a context and destroy it at once, and
 * turns either failure into a `display_error` with advice. The connection is closed again on every
 * way out, including a throw.
 */
#include "engine/render/filament/opengl_check.h"

#include <array>
#include <memory>

#include "engine/render/filament/renderer.h"

// After the others, because X11 defines many plain words as macros.
#include <GL/glx.h>

namespace kelvara::engine::gpu {
namespace {

// GLX reads both lists as pairs of name and value up to the closing `None`.
constexpr std::array<int, 3> config_attributes{GLX_DOUBLEBUFFER, True, None};
constexpr std::array<int, 5> context_attributes{GLX_CONTEXT_MAJOR_VERSION_ARB, 4,
                                                GLX_CONTEXT_MINOR_VERSION_ARB, 1, None};

bool can_create_context(Display* display) {
  int count = 0;
  const std::unique_ptr<GLXFBConfig, decltype(&XFree)> configs{
      glXChooseFBConfig(display, DefaultScreen(display), config_attributes.data(), &count), &XFree};
  const auto create = reinterpret_cast<PFNGLXCREATECONTEXTATTRIBSARBPROC>(
      glXGetProcAddress(reinterpret_cast<const GLubyte*>("glXCreateContextAttribsARB")));
  // A count of zero also covers a null list, which must not be dereferenced below.
  if (count == 0 || create == nullptr) {
    return false;
  }

  // A refusal comes as an X error, which by default ends the process.
  const auto usual_handler = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  GLXContext context = create(display, *configs, nullptr, True, context_attributes.data());
  // X errors arrive late. Without this round trip the refusal could come after the usual handler
  // is back and end the process.
  XSync(display, False);
  XSetErrorHandler(usual_handler);
  if (context != nullptr) {
    glXDestroyContext(display, context);
  }
  return context != nullptr;
}

}  // namespace

void require_opengl() {
  const std::unique_ptr<Display, decltype(&XCloseDisplay)> display{XOpenDisplay(nullptr),
                                                                   &XCloseDisplay};
  if (!display) {
    throw display_error{"No X display was found. Set DISPLAY, or run under xvfb-run."};
  }
  if (!can_create_context(display.get())) {
    throw display_error{
        "The display has no OpenGL 4.1. Install a graphics driver, or the packages "
        "libgl1-mesa-dri and libglx-mesa0 to draw in software."};
  }
}

}  // namespace kelvara::engine::gpu
