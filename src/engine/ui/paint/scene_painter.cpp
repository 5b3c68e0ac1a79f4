/*
 * Paints each canvas into the draw list, first the elements that are easing out and then those
 * that are shown, so that the leaving ones lie beneath. Every painted element with an entrance
 * leaves a sighting that holds its parent's transform, clip and opacity. see_off stamps that
 * sighting with a time, and the next paint uses it to go on drawing the element without visiting
 * its parent. The list is rebuilt in each paint, so a sighting lasts only while it is renewed.
 */
#include "engine/ui/paint/scene_painter.h"

#include <array>
#include <utility>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/paint/atlas.h"
#include "engine/ui/paint/painter.h"
#include "engine/ui/paint/triangle_sink.h"

namespace kelvara::engine::ui {
namespace {

constexpr float ease_in_seconds = 0.24f;
constexpr float ease_out_seconds = 0.14f;
constexpr float slide_distance = 56;
constexpr float pop_scale = 0.92f;
/// Room for shadows and leaning letters when deciding that an element is out of sight.
constexpr float overhang = 32;
/// Resizing the window leaves glyphs of old sizes behind; with this many pages, start afresh.
constexpr std::size_t most_pages = 6;

vec2 slide_direction(entrance way) {
  switch (way) {
    case entrance::from_left:
      return {-1, 0};
    case entrance::from_right:
      return {1, 0};
    case entrance::from_top:
      return {0, 1};
    case entrance::from_bottom:
      return {0, -1};
    default:
      return {};
  }
}

float progress(double since, float duration) {
  return clamp01(static_cast<float>(clock().real_time() - since) / duration);
}

}  // namespace

scene_painter::scene_painter() {
  the<screen_layer>().paint = [this](draw_list& target) { paint(target); };
}

scene_painter::~scene_painter() = default;

void scene_painter::paint(draw_list& target) {
  // The atlas is replaced only here, before the sink and the brush take references to it.
  if (atlas_ == nullptr || atlas_->page_count() > most_pages) {
    atlas_ = std::make_unique<atlas>();
  }
  triangle_sink sink(target, *atlas_);
  const painter brush(sink, *atlas_, {{0, 0}, world::current().device.screen_size});
  const std::vector<sighting> earlier = std::exchange(sightings_, {});
  for (canvas* layer : canvases()) {
    root_ = layer;
    layout::refresh(*layer);
    paint_leaving(earlier, *layer, brush);
    paint_shown(*layer, brush);
  }
  // A texture may have been chosen without any triangle following it.
  std::erase_if(target.batches, [](const draw_batch& batch) { return batch.index_count == 0; });
}

// An element without a sighting, because it has no entrance or was not painted last time, simply
// vanishes.
void scene_painter::see_off(element& hidden) {
  for (sighting& seen : sightings_) {
    if (seen.subject == &hidden) {
      seen.hidden_at = clock().real_time();
    }
  }
}

// Sightings hold plain pointers, so an element must be forgotten before it is destroyed.
void scene_painter::forget(element& gone) {
  std::erase_if(sightings_, [&gone](const sighting& seen) { return seen.subject == &gone; });
}

void scene_painter::paint_leaving(const std::vector<sighting>& earlier, const element& root,
                                  painter brush) {
  for (const sighting& seen : earlier) {
    element& subject = *seen.subject;
    // Without a time the element was not seen off; paint_shown records it again if it is still
    // there.
    if (!seen.hidden_at || seen.root != &root) {
      continue;
    }
    if (subject.live()) {
      // Hidden and shown again between two frames, as a refresh does: it never left.
      subject.shown_at_ = clock().real_time() - ease_in_seconds;
      continue;
    }
    const float gone = progress(*seen.hidden_at, ease_out_seconds);
    if (gone < 1) {
      // Carried over unchanged, so the next frame measures from the same moment of hiding.
      sightings_.push_back(seen);
      brush.transform = seen.parent_to_screen;
      brush.clip = seen.clip;
      brush.tint.a = seen.opacity;
      layout::arrange(subject, subject.cache_.size);
      paint_tree(subject, brush, 1 - gone);
    }
  }
}

void scene_painter::paint_shown(element& subject, const painter& brush) {
  if (subject.look.entrance == entrance::none) {
    paint_tree(subject, brush, 1);
  } else if (subject.live()) {
    // Recorded before paint_tree applies the element's own placement, which it will apply again
    // when the element leaves.
    sightings_.push_back({&subject, root_, brush.transform, brush.clip, brush.tint.a});
    const float remaining = 1 - progress(subject.shown_at_, ease_in_seconds);
    // Fast at first, then settling: halfway through the time, the presence is already 1 - 0.125 =
    // 0.875.
    paint_tree(subject, brush, 1 - remaining * remaining * remaining);
  }
}

void scene_painter::paint_tree(element& subject, painter brush, float presence) {
  const element_look& look = subject.look;
  const box area = subject.arranged_bounds();
  const float zoom =
      subject.emphasis() * (look.entrance == entrance::pop ? lerp(pop_scale, 1.0f, presence) : 1);
  const vec2 slide = slide_direction(look.entrance) * slide_distance * (1 - presence);
  // The shift keeps the centre in place while zooming: a centre at 100 with a zoom of 0.92 goes to
  // 92 + 8 = 100. At a presence of 0.25, an entrance from the left stands 42 units to the left.
  const affine effect{glm::mat2(zoom), area.center() * (1 - zoom) + slide};
  brush.transform = brush.transform * subject.to_parent() * effect;
  brush.tint.a *= look.opacity * presence;
  if (brush.tint.a <= 0 || brush.transform.scale() == 0) {
    return;
  }

  // An element of no size, such as a line, draws wherever it likes.
  const box reach = brush.transform.enclose(area.inset(-overhang));
  const bool in_sight = area.empty() || !reach.overlap(brush.clip).empty();
  if (in_sight && subject.enabled()) {
    // A copy, so that changes made to it while painting do not reach the children.
    painter own = brush;
    subject.paint(own, area);
  }
  // Clipping and content opacity apply to the children only; paint_over gets the brush without
  // them. Children are visited even when this element is out of sight, as they may lie outside its
  // area.
  painter inner = look.clips ? brush.clipped_to(area) : brush;
  inner.tint.a *= subject.content_opacity();
  for (element* child : subject.children()) {
    paint_shown(*child, inner);
  }
  if (in_sight && subject.enabled()) {
    subject.paint_over(brush, area);
  }
}

}  // namespace kelvara::engine::ui
