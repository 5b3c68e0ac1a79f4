#include "engine/ui/widgets/scroll_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/clock.h"
#include "engine/ui/layout.h"
#include "engine/ui/paint/painter.h"

namespace kelvara::engine::ui {
namespace {

constexpr float wheel_step = 64;
/// The share of a glide's speed that is left after a second.
constexpr float glide_retention = 0.03f;
constexpr float resting_speed = 8;
/// How quickly the measured speed of a drag forgets older movement, per second.
constexpr float speed_response = 24;
constexpr float thumb_thickness = 4;
constexpr float shortest_thumb = 32;
/// How far into the view an edge's fade reaches, at most a quarter of the view.
constexpr float fade_width = 144;
constexpr float snapped_fade_width = 16;
/// How deep within the content `snap_to_children` looks for the starts of columns.
constexpr int snap_depth = 3;
/// The share of the fade, from the edge, that hides the content entirely.
constexpr float fade_solid_share = 0.4f;

/// Scroll offsets run right and down, against a pointer that drags the content.
const vec2 content_motion{-1, 1};

}  // namespace

void scroll_view::on_attach() {
  clip();
  element& inside = add(object(), "content");
  if (axis_ == scroll_axis::vertical) {
    inside.dock(edge::top).column();
  } else if (axis_ == scroll_axis::horizontal) {
    inside.dock(edge::left).row().stretch_items();
  } else {
    inside.at(anchor::top_left).row();
  }
  content_ = &inside;
}

vec2 scroll_view::content_size(float /*width*/) {
  const vec2 wanted = content_->preferred_size();
  return {axis_ == scroll_axis::vertical ? wanted.x : 0,
          axis_ == scroll_axis::horizontal ? wanted.y : 0};
}

void scroll_view::on_arranged(const box& area) {
  constexpr float rounding_error = 0.01f;
  const vec2 excess = content_->arranged_bounds().size() - area.size();
  limit_ = excess * glm::step(rounding_error, excess);
  scroll_ = glm::min(scroll_, limit_ + vec2{snap_reach_, 0});
  // Content narrower than a sideways view sits in its middle rather than against its left edge.
  const float lead = center_narrow_content && axis_ == scroll_axis::horizontal
                         ? std::max(0.0f, -excess.x / 2)
                         : 0.0f;
  content_->set_position(scroll_ * content_motion + vec2{lead, 0});
}

vec2 scroll_view::max_scroll() {
  layout::refresh(*this);
  return limit_;
}

void scroll_view::set_scroll(vec2 offset) {
  velocity_ = {};
  move_to(offset);
}

void scroll_view::move_to(vec2 offset) {
  const vec2 allowed = glm::clamp(offset, vec2{0}, max_scroll() + vec2{snap_reach_, 0});
  if (std::exchange(scroll_, allowed) != allowed) {
    content_->set_position(scroll_ * content_motion);
    scrolled.raise();
  }
}

vec2 scroll_view::scroll_to_center(element& target) {
  const vec2 off_center = screen_to_local(target.screen_bounds().center()) - bounds().center();
  vec2 goal = glm::clamp(scroll_ - off_center * content_motion, vec2{0}, limit_);
  if (snap_to_children && axis_ == scroll_axis::horizontal) {
    goal.x = snapped(goal.x, target);
  }
  return goal;
}

float scroll_view::snapped(float across, element& target) {
  // Content coordinates: how far right of the content's left edge, in this view's units.
  const float origin = screen_to_local(content_->screen_bounds().min).x;
  const auto start_of = [&](element& shown) {
    return screen_to_local(shown.screen_bounds().min).x - origin;
  };
  const box seen = target.screen_bounds();
  const float target_from = screen_to_local(seen.min).x - origin;
  const float target_to = screen_to_local(seen.max).x - origin;
  const float width = bounds().size().x;

  // The columns of a row, and the columns within those (a table split in halves): deeper than
  // that, a start is the start of a word or a figure rather than of a column.
  std::vector<float> starts;
  const auto gather = [&](auto& self, element& parent, int depth) -> void {
    for (element* child : parent.children()) {
      starts.push_back(start_of(*child));
      if (depth < snap_depth) {
        self(self, *child, depth + 1);
      }
    }
  };
  gather(gather, *content_, 1);

  float best = across;
  float best_distance = std::numeric_limits<float>::infinity();
  for (const float start : starts) {
    const bool keeps_target = start <= target_from + 0.5f && start + width >= target_to - 0.5f;
    if (keeps_target && start >= 0 && std::abs(start - across) < best_distance) {
      best = start;
      best_distance = std::abs(start - across);
    }
  }
  // A column may start further right than the content's end allows: the view then shows an
  // empty strip on its right rather than cutting the column on its left.
  snap_reach_ = std::max(0.0f, best - limit_.x);
  return best;
}

void scroll_view::on_update() {
  const float elapsed = clock().real_delta_time();
  if (held() && elapsed > 0) {
    velocity_ = lerp(velocity_, dragged_this_frame_ / elapsed, elapsed * speed_response);
  } else if (glm::length(velocity_) > resting_speed) {
    move_to(scroll_ + velocity_ * elapsed);
    velocity_ *= std::pow(glide_retention, elapsed);
  }
  dragged_this_frame_ = {};
}

void scroll_view::handle_press(vec2 /*pixel*/) {
  velocity_ = {};
}

bool scroll_view::wants_drag(vec2 travel) {
  const vec2 room = max_scroll();
  const int axis = std::abs(travel.x) > std::abs(travel.y) ? 0 : 1;
  return room[axis] > 0;
}

void scroll_view::handle_drag(const drag& motion) {
  const vec2 step = motion.delta * content_motion / to_screen().scale();
  dragged_this_frame_ += step;
  move_to(scroll_ + step);
}

bool scroll_view::handle_wheel(float notches) {
  const vec2 room = max_scroll();
  const vec2 direction = room.y > 0 ? vec2{0, 1} : vec2{1, 0};
  set_scroll(scroll_ - direction * notches * wheel_step);
  return room != vec2{0};
}

void scroll_view::paint_fades(painter& brush, const box& area) const {
  if (edge_fade.a <= 0) {
    return;
  }
  // A view that snaps to its columns has a whole column at each edge: only a hint of a fade.
  const float width =
      std::min(snap_to_children ? snapped_fade_width : fade_width, area.size().x / 4);
  const float solid = width * fade_solid_share;
  const color clear = edge_fade.with_alpha(0);
  // A band along one edge, solid at the edge and clear towards the middle.
  const auto fade = [&](float edge, float inward) {
    const float firm = edge + inward * solid;
    const float inner = edge + inward * width;
    brush.blend(std::array{vec2{edge, area.min.y}, vec2{firm, area.min.y}, vec2{firm, area.max.y},
                           vec2{edge, area.max.y}},
                std::array{edge_fade, edge_fade, edge_fade, edge_fade});
    brush.blend(std::array{vec2{firm, area.min.y}, vec2{inner, area.min.y}, vec2{inner, area.max.y},
                           vec2{firm, area.max.y}},
                std::array{edge_fade, clear, clear, edge_fade});
  };
  // The same along the top or the bottom edge, over a list's shorter reach.
  const float depth = std::min(width, area.size().y / 6);
  const auto fade_across = [&](float edge, float inward) {
    const float firm = edge + inward * depth * fade_solid_share;
    const float inner = edge + inward * depth;
    brush.blend(std::array{vec2{area.min.x, edge}, vec2{area.max.x, edge}, vec2{area.max.x, firm},
                           vec2{area.min.x, firm}},
                std::array{edge_fade, edge_fade, edge_fade, edge_fade});
    brush.blend(std::array{vec2{area.min.x, firm}, vec2{area.max.x, firm}, vec2{area.max.x, inner},
                           vec2{area.min.x, inner}},
                std::array{edge_fade, edge_fade, clear, clear});
  };
  // Only an edge past which there is more to see is faded.
  if (scroll_.x > 0) {
    fade(area.min.x, 1);
  }
  if (scroll_.x < limit_.x) {
    fade(area.max.x, -1);
  }
  // Up is +y: more above once scrolled down, more below until the end.
  if (scroll_.y > 0) {
    fade_across(area.max.y, -1);
  }
  if (scroll_.y < limit_.y) {
    fade_across(area.min.y, 1);
  }
}

void scroll_view::paint_over(painter& brush, const box& area) {
  paint_fades(brush, area);
  const vec2 view = area.size();
  const vec2 length = glm::max(view * view / (view + limit_), shortest_thumb);
  const vec2 start = (view - length) * scroll_ / glm::max(limit_, 1.0f);
  // The thumbs run just outside the view, in the padding of whatever holds it.
  if (limit_.y > 0) {
    const vec2 top{area.max.x + thumb_thickness * 1.5f, area.max.y - start.y};
    brush.shape({top - vec2{0, length.y}, top + vec2{thumb_thickness, 0}}, thumb);
  }
  if (limit_.x > 0) {
    const vec2 left{area.min.x + start.x, area.min.y - thumb_thickness * 1.5f};
    brush.shape({left - vec2{0, thumb_thickness}, left + vec2{length.x, 0}}, thumb);
  }
}

}  // namespace kelvara::engine::ui
