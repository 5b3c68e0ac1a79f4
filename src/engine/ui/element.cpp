/*
 * Places an element in the tree and on the screen: it finds the parent and the shown children,
 * builds the transform outward to the screen, and marks the layout stale when settings are edited.
 * The public queries refresh the layout before they read its cache, while `arranged_bounds` and
 * `to_parent` take the cache as it stands.
 */
#include "engine/ui/element.h"

#include <glm/mat3x3.hpp>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/paint/painter.h"
#include "engine/ui/paint/scene_painter.h"

namespace kelvara::engine::ui {
namespace {

void collect_shown(const scene_object& holder, std::vector<element*>& found) {
  for (const auto& child : holder.children()) {
    if (!child->active_self()) {
      continue;
    }
    // The search stops at the first element on each branch, since what lies deeper belongs to that
    // element.
    if (element* carried = child->get<element>()) {
      found.push_back(carried);
    } else {
      collect_shown(*child, found);
    }
  }
}

}  // namespace

void element::set_screen_position(vec2 pixel) {
  layout::refresh(*this);
  // A root has no parent to be placed in, so the call leaves its position alone.
  if (element* container = parent_element()) {
    position_ = container->screen_to_local(pixel) - cache_.origin;
  }
}

box element::bounds() {
  layout::refresh(*this);
  return arranged_bounds();
}

affine element::to_screen() {
  layout::refresh(*this);
  affine result = to_parent();
  // Each ancestor's transform goes on the left, so the innermost acts first. The walk ends after
  // the canvas, which reports no parent.
  for (element* above = parent_element(); above != nullptr; above = above->parent_element()) {
    result = above->to_parent() * result;
  }
  return result;
}

vec2 element::preferred_size() {
  const float width = layout::preferred_width(*this);
  // The height is asked for at the width just found, since wrapped content grows taller as it gets
  // narrower.
  return {width, layout::preferred_height(*this, width)};
}

element* element::parent_element() const {
  const scene_object* above = object().parent();
  return above == nullptr || is_canvas() ? nullptr : above->get_in_parents<element>();
}

const std::vector<element*>& element::children() {
  if (cache_.children_version != object().tree_version()) {
    cache_.children_version = object().tree_version();
    cache_.children.clear();
    collect_shown(object(), cache_.children);
    // A canvas nested in the tree is a root of its own and is left out here.
    std::erase_if(cache_.children, [](const element* child) { return child->is_canvas(); });
  }
  return cache_.children;
}

void element::clear() {
  // By index, because hiding a child runs its handlers.
  const auto& owned = content().object().children();
  for (std::size_t i = 0; i < owned.size(); ++i) {  // NOLINT(modernize-loop-convert)
    scene_object& child = *owned[i];
    child.set_active(false);
    child.destroy();
  }
}

placement& element::edit_placement() {
  // Marked stale before the caller writes, so write through the returned reference at once, before
  // anything refreshes the layout.
  invalidate_layout();
  return placement_;
}

arrangement& element::edit_arrangement() {
  invalidate_layout();
  return arrangement_;
}

void element::on_enable() {
  shown_at_ = clock().real_time();
}

void element::on_disable() {
  if (look.entrance != entrance::none) {
    the<scene_painter>().see_off(*this);
  }
}

void element::on_destroy() {
  the<scene_painter>().forget(*this);
}

void element::paint(painter& brush, const box& area) {
  if (look.background) {
    brush.shape(area, *look.background);
  }
}

box element::arranged_bounds() const {
  // A size of {100, 40} with pivot {0.5, 0} gives the corners {-50, 0} and {50, 40}.
  return {-cache_.size * placement_.pivot, cache_.size * (1.0f - placement_.pivot)};
}

affine element::to_parent() const {
  if (is_canvas()) {
    const vec2 screen = world::current().device.screen_size;
    return {glm::mat2(canvas::scale()), screen * placement_.pivot};
  }
  const quat rotation = object().local_rotation();
  const glm::mat2 turn = rotation == no_rotation ? glm::mat2(1) : glm::mat2(mat3_cast(rotation));
  const vec3 scale = object().local_scale();
  // Scaling the columns of the turn makes the scale act first, along the element's own axes, and
  // the rotation after it.
  return {{turn[0] * scale.x, turn[1] * scale.y}, cache_.origin + position_};
}

}  // namespace kelvara::engine::ui
