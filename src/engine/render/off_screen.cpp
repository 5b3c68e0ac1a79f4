/*
 * Guards the renderer's `draw` hook, so that it runs only when set and with both sides in range.
 */
#include "engine/render/off_screen.h"

namespace kelvara::engine {

std::optional<texture> off_screen::render(const camera& viewer, ivec2 size) const {
  const bool fits = glm::all(glm::greaterThan(size, ivec2{0})) &&
                    glm::all(glm::lessThanEqual(size, ivec2{max_size}));
  if (!draw || !fits) {
    return std::nullopt;
  }
  return draw(viewer, size);
}

}  // namespace kelvara::engine
