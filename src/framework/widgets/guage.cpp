/*
 * Eases one or two bars towards their targets and colours them for comparison. Setting a target
 * turns `guage_lerp` on, and `on_update()` then moves the bars until both have arrived and turns
 * it off again. Snapping writes the fill directly and ends the easing for both bars.
 */
#include "framework/widgets/guage.h"

#include "engine/ui/widgets/image.h"
#include "framework/easing.h"

namespace kelvara {
namespace {

constexpr float arrival = 0.01f;
constexpr color loss_color{0.8f, 0, 0, 1};
constexpr color gain_color{0, 0.8f, 0, 1};

/// Whether the bar has arrived; one that does not exist has.
bool ease_bar(engine::ui::image* bar, float target) {
  if (bar == nullptr) {
    return true;
  }
  const float goal = engine::clamp01(target);
  const float shown = ease(bar->fill_amount(), goal, golden_fast);
  // A step that lands within 0.01 counts as arrival and is set to the goal exactly: with a goal of
  // 0.5, a shown 0.492 becomes 0.5.
  const bool arrived = std::abs(goal - shown) <= arrival;
  bar->set_fill_amount(arrived ? goal : shown);
  return arrived;
}

}  // namespace

void guage::set_target_primary(float level) {
  target_ratio_primary = level;
  guage_lerp = true;
  reorder_bars();
}

void guage::set_target_secondary(float level) {
  target_ratio_secondary = level;
  bar_secondary->show();
  // An easing already running for the primary bar is kept, even if this one is at its level.
  guage_lerp = guage_lerp || bar_secondary->fill_amount() != level;
  reorder_bars();
}

void guage::snap_target_primary(float level) {
  bar_primary->set_fill_amount(level);
  guage_lerp = false;
  reorder_bars();
}

void guage::snap_target_secondary(float level) {
  if (bar_secondary != nullptr) {
    bar_secondary->set_fill_amount(level);
    guage_lerp = false;
    reorder_bars();
  }
}

void guage::zero_out() {
  snap_target_primary(0);
  snap_target_secondary(0);
}

void guage::on_update() {
  if (guage_lerp) {
    const bool primary_arrived = ease_bar(bar_primary, target_ratio_primary);
    const bool secondary_arrived = ease_bar(bar_secondary, target_ratio_secondary);
    guage_lerp = !primary_arrived || !secondary_arrived;
  }
}

// The longer bar goes behind, so that only the difference shows its colour.
void guage::reorder_bars() {
  if (bar_secondary == nullptr) {
    return;
  }
  // Compares the targets, not the fills. With 0.7 against 0.5 the primary goes behind in red, and
  // the strip from 0.5 to 0.7 shows the loss.
  const bool loss = target_ratio_primary > target_ratio_secondary;
  engine::ui::image& behind = loss ? *bar_primary : *bar_secondary;
  engine::ui::image& in_front = loss ? *bar_secondary : *bar_primary;
  behind.set_sprite("bar").fit(engine::ui::picture_fit::stretch);
  behind.set_color(loss ? loss_color : gain_color);
  in_front.set_sprite("bar_guage").fit(engine::ui::picture_fit::stretch);
  in_front.set_color(engine::colors::white);
  // The first sibling is drawn first, hence beneath the other bar.
  behind.object().set_sibling_index(0);
}

}  // namespace kelvara
