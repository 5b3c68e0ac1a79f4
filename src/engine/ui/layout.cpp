/*
 * Measures a tree of elements, then gives them their sizes and origins. Measuring works from the
 * children up: preferred_width() and preferred_height() ask the children first and add gaps and
 * padding. Arranging works down: arrange() fixes one element's size, then arrange_flow() or
 * arrange_grid(), and place_anchored(), write a child's origin and call arrange() on it in turn.
 * Widths must be settled before heights, because a height is measured for a given width. Both
 * directions keep their results in the element's cache_, marked with the tree_version() they were
 * made for.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <numeric>
#include <span>

#include "engine/ui/canvas.h"
#include "engine/ui/text/text_block.h"

namespace kelvara::engine::ui {
namespace {

constexpr int across_axis = 0;
constexpr int down_axis = 1;

// A negative size means that the element has none of its own; 0 counts as a fixed size.
bool has_size(const element& item, int axis) {
  return item.place().size[axis] >= 0;
}

// A fixed size wins over `grow`, so such an item gets no share.
float growth(const element& item, int axis) {
  return has_size(item, axis) ? 0 : item.place().grow;
}

float largest(std::span<const float> lengths) {
  return lengths.empty() ? 0 : std::ranges::max(lengths);
}

float gaps(std::size_t count, float gap) {
  return count > 1 ? static_cast<float>(count - 1) * gap : 0;
}

float total(const std::vector<float>& lengths, float gap) {
  return std::accumulate(lengths.begin(), lengths.end(), gaps(lengths.size(), gap));
}

/// The length of a row or column in which every item gets at least what it asks for.
float needed_length(const std::vector<element*>& items, const std::vector<float>& lengths, int axis,
                    float gap) {
  float fixed = gaps(items.size(), gap);
  float shares = 0;
  float per_share = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const float share = growth(*items[i], axis);
    shares += share;
    fixed += share > 0 ? 0 : lengths[i];
    // The item that asks for most per share sets the measure for all that grow. With a gap of 10,
    // a fixed 50, and shares of 1 and 2 that ask for 30 and 80, per_share is 40 and the length is
    // 20 + 50 + 3 * 40 = 190.
    per_share = std::max(per_share, share > 0 ? lengths[i] / share : 0);
  }
  return fixed + shares * per_share;
}

/// Hands what is left of `room` to the items that grow. A row that is too narrow takes what it
/// lacks from the items that have no width of their own, whose text can shrink.
void share_out(const std::vector<element*>& items, std::vector<float>& lengths, int axis,
               float room) {
  float shares = 0;
  float yielding = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const float share = growth(*items[i], axis);
    shares += share;
    // The callers have already taken the gaps out of `room`. After this loop it is what the
    // growing items may have, and it is negative when the others do not fit.
    room -= share > 0 ? 0 : lengths[i];
    yielding += share > 0 || has_size(*items[i], axis) ? 0 : lengths[i];
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (const float share = growth(*items[i], axis); share > 0) {
      // Growing items get 0 when nothing is left. `shares` cannot be 0 here, as this item's own
      // share is part of it.
      lengths[i] = std::max(room, 0.0f) * share / shares;
    } else if (axis == across_axis && room < 0 && yielding > 0 && !has_size(*items[i], axis)) {
      // The lack is spread in proportion to width: with `room` at -20, items of 60 and 40 shrink
      // by a fifth, to 48 and 32.
      lengths[i] *= std::max(1 + room / yielding, 0.0f);
    }
  }
}

// An item fills its cell only when neither it nor its container names an alignment. The centre
// that cross_alignment() falls back to then shows only on an axis where the item has a fixed size.
bool stretches(const element& item, const arrangement& rules, int axis) {
  return !has_size(item, axis) && !item.place().align_self && !rules.across;
}

float cross_alignment(const element& item, const arrangement& rules) {
  return fraction(item.place().align_self.value_or(rules.across.value_or(align::center)));
}

// At least 1, since the count is used as a divisor and as the step of the loop in line_heights(),
// which would not end with 0.
std::size_t column_count(const arrangement& rules) {
  return static_cast<std::size_t>(std::max(rules.columns, 1));
}

float cell_width(const arrangement& rules, float width) {
  const std::size_t columns = column_count(rules);
  return (width - gaps(columns, rules.gap)) / static_cast<float>(columns);
}

std::vector<float> line_heights(std::span<const float> heights, std::size_t columns) {
  std::vector<float> lines;
  for (std::size_t first = 0; first < heights.size(); first += columns) {
    // The last line may be short: 5 heights in 2 columns give 3 lines, the third from a single
    // height.
    lines.push_back(largest(heights.subspan(first, std::min(columns, heights.size() - first))));
  }
  return lines;
}

}  // namespace

layout::elements layout::flowing_children(element& container) {
  elements items = container.children();
  std::erase_if(items, [](const element* item) { return item->place().anchored; });
  return items;
}

float layout::preferred_width(element& target) {
  if (has_size(target, across_axis)) {
    return target.place().size.x;
  }
  auto& cache = target.cache_;
  if (cache.width_version == target.object().tree_version()) {
    return cache.preferred.x;
  }
  const arrangement& rules = target.arranging();
  const elements items = flowing_children(target);
  std::vector<float> widths;
  for (element* item : items) {
    widths.push_back(preferred_width(*item));
  }
  float inside = largest(widths);
  if (rules.kind == flow::row) {
    inside = needed_length(items, widths, across_axis, rules.gap);
  } else if (rules.kind == flow::grid) {
    // Columns are equally wide, so each one is counted at the width of the widest item.
    inside = total(std::vector(column_count(rules), inside), rules.gap);
  }
  // An element's own content and its children share the same space, so the larger of the two
  // counts, not their sum.
  cache.preferred.x = std::max(inside, target.content_size(unlimited).x) + rules.padding.total().x;
  cache.width_version = target.object().tree_version();
  return cache.preferred.x;
}

float layout::preferred_height(element& target, float width) {
  if (has_size(target, down_axis)) {
    return target.place().size.y;
  }
  auto& cache = target.cache_;
  // Only the latest width is remembered. Asking with another one measures again and replaces the
  // entry.
  if (cache.height_version == target.object().tree_version() &&
      cache.preferred_for_width == width) {
    return cache.preferred.y;
  }
  const arrangement& rules = target.arranging();
  const float inner_width = width - rules.padding.total().x;
  const elements items = flowing_children(target);
  const std::vector<float> heights = child_heights(items, child_widths(target, items, inner_width));
  float inside = largest(heights);
  if (rules.kind == flow::column) {
    inside = needed_length(items, heights, down_axis, rules.gap);
  } else if (rules.kind == flow::grid) {
    inside = total(line_heights(heights, column_count(rules)), rules.gap);
  }
  cache.preferred.y =
      std::max(inside, target.content_size(inner_width).y) + rules.padding.total().y;
  cache.preferred_for_width = width;
  cache.height_version = target.object().tree_version();
  return cache.preferred.y;
}

std::vector<float> layout::child_widths(element& container, const elements& items, float width) {
  const arrangement& rules = container.arranging();
  const float room = rules.kind == flow::grid ? cell_width(rules, width) : width;
  std::vector<float> widths;
  for (element* item : items) {
    // A row starts from what its items ask for and leaves the rest to share_out(). Elsewhere an
    // item has the whole room to itself, which it fills or is cut to, though a fixed width is kept
    // even when it is too wide.
    if (rules.kind == flow::row || has_size(*item, across_axis)) {
      widths.push_back(preferred_width(*item));
    } else {
      const bool stretched = stretches(*item, rules, across_axis);
      widths.push_back(stretched ? room : std::min(preferred_width(*item), room));
    }
  }
  if (rules.kind == flow::row) {
    share_out(items, widths, across_axis, width - gaps(items.size(), rules.gap));
  }
  return widths;
}

std::vector<float> layout::child_heights(const elements& items, const std::vector<float>& widths) {
  std::vector<float> heights;
  for (std::size_t i = 0; i < items.size(); ++i) {
    heights.push_back(preferred_height(*items[i], widths[i]));
  }
  return heights;
}

void layout::refresh(element& target) {
  element* container = target.parent_element();
  if (container == nullptr) {
    if (target.is_canvas()) {
      static_cast<canvas&>(target).follow_text_floor();
    }
    arrange(target, target.is_canvas() ? canvas::extent() : target.preferred_size());
    return;
  }
  // Climbs to the root and arranges from there down, so that the container's bounds are current
  // when they are read below.
  refresh(*container);
  // Hidden elements are passed over by their parents, yet can still be measured.
  if (!target.shown()) {
    place_anchored(target, container->arranged_bounds());
  }
}

void layout::arrange(element& target, vec2 size) {
  auto& cache = target.cache_;
  size = glm::max(size, 0.0f);
  // A child that has only moved stops here: its caller has already written the new origin, and
  // nothing inside is laid out again.
  if (cache.arranged_version == target.object().tree_version() && cache.size == size) {
    return;
  }
  cache.size = size;
  cache.arranged_version = target.object().tree_version();

  const box area = target.arranged_bounds();
  arrange_flow(target, area.inset(target.arranging().padding));
  // Anchored children are placed against the whole area, padding included. on_arranged() comes
  // last, once the children have their places.
  for (element* child : target.children()) {
    if (child->place().anchored) {
      place_anchored(*child, area);
    }
  }
  target.on_arranged(area);
}

void layout::arrange_flow(element& container, const box& inside) {
  const arrangement& rules = container.arranging();
  const elements items = flowing_children(container);
  if (rules.kind == flow::grid) {
    arrange_grid(container, items, inside);
    return;
  }
  const std::vector<float> widths = child_widths(container, items, inside.width());
  std::vector<float> heights = child_heights(items, widths);
  if (rules.kind == flow::column) {
    // This can only enlarge growing items, since share_out() shrinks the others on the across axis
    // alone. A column that is too tall therefore overflows.
    share_out(items, heights, down_axis, inside.height() - gaps(items.size(), rules.gap));
  }
  const vec2 slack = inside.size() - vec2{total(widths, rules.gap), total(heights, rules.gap)};
  // The pen starts at the top left, moved by a share of the slack. With 100 inside, widths of 30
  // and 30 and a gap of 10, the slack is 30, and a fraction of 0.5 starts a row 15 from the left.
  // Slack is negative when the items overflow.
  vec2 pen = inside.at(anchor::top_left) + vec2{slack.x, -slack.y} * fraction(rules.justify);

  for (std::size_t i = 0; i < items.size(); ++i) {
    element& item = *items[i];
    const float across = cross_alignment(item, rules);
    if (rules.kind == flow::column) {
      const box cell{{inside.min.x, pen.y - heights[i]}, {inside.max.x, pen.y}};
      place_in(item, cell, {widths[i], heights[i]}, {across, 0});
      pen.y -= heights[i] + rules.gap;
      continue;
    }
    // An item without a fixed height is held to the container's height, while one with a fixed
    // height may stick out.
    const bool capped = !has_size(item, down_axis) && heights[i] > inside.height();
    const bool full_height = capped || stretches(item, rules, down_axis);
    const vec2 size{widths[i], full_height ? inside.height() : heights[i]};
    const box cell{{pen.x, inside.min.y}, {pen.x + size.x, inside.max.y}};
    // Outside a row each item gets the whole inside as its cell, so items lie on top of one
    // another and the pen has no effect. The upward alignment is turned round because y points up:
    // a fraction of 0 means left and top.
    place_in(item, rules.kind == flow::row ? cell : inside, size, {across, 1 - across});
    pen.x += size.x + rules.gap;
  }
}

void layout::arrange_grid(element& container, const elements& items, const box& inside) {
  const arrangement& rules = container.arranging();
  const std::size_t columns = column_count(rules);
  const std::vector<float> widths = child_widths(container, items, inside.width());
  const std::vector<float> heights = child_heights(items, widths);
  const std::vector<float> lines = line_heights(heights, columns);
  const float width = cell_width(rules, inside.width());

  float top = inside.max.y - (inside.height() - total(lines, rules.gap)) * fraction(rules.justify);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const float line = lines[i / columns];
    const float left = inside.min.x + static_cast<float>(i % columns) * (width + rules.gap);
    const float across = cross_alignment(*items[i], rules);
    // A stretched item takes the height of its line, not that of the container.
    const vec2 size{widths[i], stretches(*items[i], rules, down_axis) ? line : heights[i]};
    place_in(*items[i], {{left, top - line}, {left + width, top}}, size, {across, 1 - across});
    if (i % columns == columns - 1) {
      top -= line + rules.gap;
    }
  }
}

void layout::place_anchored(element& child, const box& parent_area) {
  const placement& place = child.place();
  const box span =
      box{parent_area.at(place.anchor_min), parent_area.at(place.anchor_max)}.inset(place.margin);
  // On an axis where the two anchors differ, the child spans the distance between them less its
  // margins, and its own size is ignored. Where they are equal it has its preferred size, and
  // `span` only serves to place the pivot.
  const glm::bvec2 stretched = glm::notEqual(place.anchor_min, place.anchor_max);
  const float width = stretched.x ? span.width() : preferred_width(child);
  const float height = stretched.y ? span.height() : preferred_height(child, width);
  child.cache_.origin = span.at(place.pivot);
  arrange(child, {width, height});
}

void layout::place_in(element& child, const box& cell, vec2 size, vec2 alignment) {
  const vec2 corner = cell.min + (cell.size() - size) * alignment;
  // The origin is where the pivot lies, not the corner. A child 40 wide, centred in a cell of 100,
  // has its corner at 30 and, with a pivot of 0.5, its origin at 50.
  child.cache_.origin = corner + size * child.place().pivot;
  arrange(child, size);
}

}  // namespace kelvara::engine::ui
