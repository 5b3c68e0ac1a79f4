#pragma once

#include <functional>
#include <optional>

#include "engine/core/math.h"
#include "engine/core/system.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"

namespace kelvara::engine {

/// Renders a camera into a picture of a size of its own, away from the screen, which is left as
/// it was: `the<off_screen>()`. The renderer serves it while it runs.
class off_screen : public system {
 public:
  /// The largest width or height, in pixels.
  static constexpr int max_size = 8192;

  /// What `viewer` sees at `size` pixels, lit and tone-mapped as the screen is, opaque, top row
  /// first. Nothing when nothing draws or the size is not from 1 to `max_size` each way.
  std::optional<texture> render(const camera& viewer, ivec2 size) const;

  /// Set by the renderer; it may take for granted that the size is valid.
  std::function<std::optional<texture>(const camera&, ivec2)> draw;
};

}  // namespace kelvara::engine
