/*
 * Turns taps and drags into a number in a range, and draws it as a partly filled track with a
 * knob. Both gestures end in `move_to`, which reads the pixel as a share of the knob's travel and
 * hands the result to `set_value`. The setters all store through `set_value_silently`, so rounding
 * and limits apply however the value arrives. The direction is worked out afresh from the longer
 * side of the current bounds.
 */
#include "engine/ui/widgets/slider.h"

#include <cmath>

#include "engine/ui/paint/painter.h"

namespace kelvara::engine::ui {
namespace {

constexpr float least_knobs_of_length = 4;
constexpr float hover_swell = 2;
constexpr float disabled_opacity = 0.4f;

int long_axis(const box& area) {
  return area.height() > area.width() ? 1 : 0;
}

/// A size given as (along, across), turned to suit the slider.
vec2 oriented(vec2 size, int axis) {
  return axis == 0 ? size : vec2{size.y, size.x};
}

}  // namespace

slider& slider::set_value(float value) {
  const float before = value_;
  set_value_silently(value);
  if (value_ != before) {
    changed.raise(value_);
  }
  return *this;
}

slider& slider::set_value_silently(float value) {
  const float wanted = whole_numbers_ ? std::round(value) : value;
  // Rounding comes before the clamp, so the result stays in the range even if its ends are not
  // whole. The ends may be given in reverse, but `std::clamp` needs them in order.
  value_ = std::clamp(wanted, std::min(min_, max_), std::max(min_, max_));
  value_shown.raise(value_);
  return *this;
}

slider& slider::range(float min, float max) {
  min_ = min;
  max_ = max;
  // Setting the value again pulls it into the new range: 0.8 under a range of 0 to 0.5 becomes 0.5
  // and raises `changed`.
  return set_value(value_);
}

slider& slider::whole_numbers(bool on) {
  whole_numbers_ = on;
  return set_value(value_);
}

vec2 slider::content_size(float /*width*/) {
  return style_.knob_size * vec2{least_knobs_of_length, 1};
}

box slider::travel_of(const box& area) const {
  const int axis = long_axis(area);
  // Half a knob is left free at each end so that the knob stays inside: 200 long with a knob of 20
  // gives a travel of 180.
  return box::around(area.center(), oriented({area.size()[axis] - style_.knob_size.x, 0}, axis));
}

void slider::move_to(vec2 pixel) {
  const box area = bounds();
  const float share = travel_of(area).fraction_of(screen_to_local(pixel))[long_axis(area)];
  set_value(lerp(min_, max_, share));
}

// A press alone moves nothing, since it may turn out to be the start of a scroll.
void slider::handle_press(vec2 pixel) {
  pressed_at_ = pixel;
}

void slider::handle_tap() {
  move_to(pressed_at_);
}

bool slider::wants_drag(vec2 travel) {
  const vec2 distance = oriented(glm::abs(travel), long_axis(bounds()));
  return distance.x >= distance.y;
}

void slider::handle_drag(const drag& motion) {
  move_to(motion.position);
}

void slider::paint(painter& brush, const box& area) {
  element::paint(brush, area);
  brush.tint.a *= interactable() ? 1 : disabled_opacity;
  const int axis = long_axis(area);
  const vec2 knob = travel_of(area).at(vec2{inverse_lerp(min_, max_, value_)});
  const box track =
      box::around(area.center(), oriented({area.size()[axis], style_.track_thickness}, axis));
  box filled = track;
  // The filled part ends at the knob's middle, which the knob, drawn last, covers.
  filled.max[axis] = knob[axis];

  brush.shape(track, style_.track);
  brush.shape(filled, style_.filled);
  const vec2 knob_size = style_.knob_size + (hovered() || held() ? hover_swell : 0);
  brush.shape(box::around(knob, oriented(knob_size, axis)), style_.knob);
}

}  // namespace kelvara::engine::ui
