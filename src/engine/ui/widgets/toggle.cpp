/*
 * Flips its state at once and lets the drawn knob catch up over the following updates. `knob_`
 * runs from 0 to 1 and drives both the knob's place and how strongly the lit track shows.
 */
#include "engine/ui/widgets/toggle.h"

#include "engine/core/clock.h"
#include "engine/ui/paint/painter.h"

namespace kelvara::engine::ui {
namespace {

constexpr float throw_seconds = 0.1f;
constexpr float knob_margin = 4;
constexpr float disabled_opacity = 0.4f;

}  // namespace

toggle& toggle::set_on(bool on) {
  if (std::exchange(on_, on) != on) {
    changed.raise(on);
  }
  return *this;
}

toggle& toggle::set_on_silently(bool on) {
  on_ = on;
  // Also skips the slide: the knob is at its end from the next paint.
  knob_ = on ? 1 : 0;
  return *this;
}

void toggle::on_update() {
  knob_ = move_towards(knob_, on_ ? 1 : 0, clock().real_delta_time() / throw_seconds);
}

void toggle::paint(painter& brush, const box& area) {
  element::paint(brush, area);
  brush.tint.a *= interactable() ? 1 : disabled_opacity;
  const box track = box::around(area.at(anchor::right) - vec2{style_.size.x / 2, 0}, style_.size);
  brush.shape(track, style_.off);
  // A copy, so that fading the lit track leaves the knob's opacity alone.
  painter lit = brush;
  lit.tint.a *= knob_;
  lit.shape(track, style_.on);

  const box groove = track.inset(knob_margin - (hovered() ? 1 : 0));
  brush.shape({groove.at({knob_ / 2, 0}), groove.at({(knob_ + 1) / 2, 1})}, style_.knob);
}

}  // namespace kelvara::engine::ui
