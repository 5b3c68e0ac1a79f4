/*
 * Moves the gauge needles and fills in the racer cards and time plates. The cockpit keeps the
 * targets and calls in each frame or on loading; a dial holds only its eased level.
 */
#include "simulation/cockpit/instruments.h"

#include "engine/core/text.h"
#include "engine/ui/ui.h"
#include "framework/easing.h"
#include "simulation/cockpit/cockpit_race.h"

namespace kelvara {
namespace {

constexpr int time_decimals = 3;

}  // namespace

void dial::ease_to(float target, float rate) {
  level = ease(level, target, rate);
  // Only the drawn angle is clamped; the level itself may pass 1, and the needle then waits at the
  // end of its scale.
  needle->set_local_euler({0, 0, roll_at(engine::clamp01(level))});
}

void racer_card::show(const racer_entry& entry, bool with_dial_in) const {
  root->show();
  portrait->set_sprite(entry.portrait).show(!entry.portrait.empty());
  text_racer->set_text(entry.racer_name);
  text_boat->set_text(entry.boat_name);
  dial_in_time->set_text(engine::format_fixed(entry.dial_in_time, time_decimals));
  dial_in_time->show(with_dial_in);
}

void time_readout::write(float seconds) const {
  time->set_text(engine::format_fixed(seconds, time_decimals));
}

}  // namespace kelvara
