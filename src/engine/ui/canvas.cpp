/*
 * Relates window pixels to canvas units and finds the element under a pixel. `element_at` goes
 * through the enabled canvases from front to back, and each one brings its layout up to date
 * before searching its tree. Canvases enter the shared roster when enabled and leave it when
 * disabled.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/input_router.h"
#include "engine/ui/layout.h"
#include "engine/ui/paint/scene_painter.h"

namespace kelvara::engine::ui {
namespace {

vec2 screen_size() {
  // At least one pixel each way, so that `scale` is not zero and `extent` can divide by it.
  return glm::max(vec2(world::current().device.screen_size), 1.0f);
}

}  // namespace

float canvas::scale() {
  const vec2 ratio = screen_size() / design_size;
  // The tighter direction decides: a 1920 by 720 window has ratios 1.5 and 1, so the scale is 1
  // and the extent 1920 by 720.
  return std::min(ratio.x, ratio.y);
}

vec2 canvas::extent() {
  return screen_size() / scale();
}

void canvas::follow_text_floor() {
  // Stays at 1 for any larger scale, so resizing a big window keeps the cached sizes.
  const float floor = std::min(scale(), 1.0f);
  if (floor == text_floor_) {
    return;
  }
  text_floor_ = floor;
  for (element* each : object().all_in_children<element>()) {
    each->invalidate_layout();
  }
}

element* canvas::hit_test(vec2 pixel) {
  layout::refresh(*this);
  return hit_test(*this, {}, pixel);
}

element* canvas::hit_test(element& candidate, const affine& parent_to_screen, vec2 pixel) {
  const affine to_screen = parent_to_screen * candidate.to_parent();
  // A transform that has shrunk to nothing cannot be undone to find the local point.
  if (to_screen.scale() == 0) {
    return nullptr;
  }
  const bool inside = candidate.arranged_bounds().contains(to_screen.undo(pixel));
  // Without clipping, children may stick out of their parent and must still be tried.
  if (candidate.look.clips && !inside) {
    return nullptr;
  }
  const std::vector<element*>& within = candidate.children();
  for (auto child = within.rbegin(); child != within.rend(); ++child) {
    if (element* found = hit_test(**child, to_screen, pixel)) {
      return found;
    }
  }
  return inside && candidate.blocks_input && candidate.live() ? &candidate : nullptr;
}

void canvas::on_enable() {
  element::on_enable();
  the<roster<canvas>>().join(*this);
  // The first canvas brings the systems that serve canvases into being.
  the<input_router>();
  the<scene_painter>();
}

void canvas::on_disable() {
  element::on_disable();
  the<roster<canvas>>().leave(*this);
}

std::vector<canvas*> canvases() {
  std::vector<canvas*> sorted = the<roster<canvas>>().members();
  // Stable, so canvases of equal order keep their order in the roster.
  std::ranges::stable_sort(sorted, {}, &canvas::order);
  return sorted;
}

element* element_at(vec2 pixel) {
  const std::vector<canvas*> all = canvases();
  for (auto layer = all.rbegin(); layer != all.rend(); ++layer) {
    if (element* found = (*layer)->hit_test(pixel)) {
      return found;
    }
  }
  return nullptr;
}

}  // namespace kelvara::engine::ui
