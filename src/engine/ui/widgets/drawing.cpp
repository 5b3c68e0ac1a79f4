/*
 * Paints a ring as two arcs, the track under the filled share, both turned by the clock.
 */
#include "engine/ui/widgets/drawing.h"

#include <cmath>

#include "engine/core/clock.h"

namespace kelvara::engine::ui {

void ring::paint(painter& brush, const box& area) {
  element::paint(brush, area);
  // A 100 by 80 box and thickness 6 give 37, leaving half the thickness outside the radius.
  const float radius = (std::min(area.width(), area.height()) - thickness) / 2;
  const float from = start_degrees + static_cast<float>(std::fmod(clock().real_time() * spin, 360));
  if (track.a > 0) {
    brush.arc(area.center(), radius, from, from + sweep_degrees, thickness, track);
  }
  const float filled = sweep_degrees * clamp01(fill_amount);
  brush.arc(area.center(), radius, from, from + filled, thickness, color);
}

}  // namespace kelvara::engine::ui
