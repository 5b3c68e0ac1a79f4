#pragma once

namespace kelvara::engine::gpu {

/// Throws a `display_error` unless there is an X display with OpenGL 4.1. Filament would crash.
void require_opengl();

}  // namespace kelvara::engine::gpu
