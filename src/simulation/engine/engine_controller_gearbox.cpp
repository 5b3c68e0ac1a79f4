#include "boat_model/boat_profile.h"
#include "framework/sound/zu_audio.h"
#include "framework/zu.h"
#include "simulation/engine/engine_controller.h"

namespace kelvara {
namespace {

constexpr float reverse_ratio = -0.24f;
/// A shift cuts the drive for a moment: heard as a dip in the roar before the new gear pulls.
constexpr float shift_cut_seconds = 0.15f;

// A downshift sounds lower than an upshift.
constexpr float downshift_clunk_pitch = 0.8f;
constexpr float downshift_blip_pitch = 0.75f;

}  // namespace

// The table is in place before a gear is engaged, and nothing of the last boat's is left in it.
void engine_controller::load_gear_ratios(const boat_profile& profile) {
  const auto& table = profile.engine_profile().tuning_profile().config_transmission;
  gear_ratio = {};
  for (std::size_t i = 0; i < table.size() && i < most_forward_gears; ++i) {
    gear_ratio[i + 1] = table[i].value;
  }
  reset_transmission();
}

void engine_controller::switch_transmission(kelvara::transmission_type type) {
  transmission_type = type;
  reset_transmission();
}

void engine_controller::reset_transmission() {
  using enum kelvara::transmission_type;
  if (transmission_type == direct) {
    set_gear(transmission_gear::D_1);
  } else if (transmission_type == gear_2 || transmission_type == gear_3) {
    set_gear(transmission_gear::N);
  }
}

void engine_controller::set_gear(transmission_gear engaged) {
  gear = engaged;
  const float ratio = gear == transmission_gear::R ? reverse_ratio : gear_ratio[gear_number(gear)];
  const float previous = std::exchange(current_gear_ratio, ratio);
  if (ratio != 0 && previous != 0) {
    rpm = previous > 0 ? std::abs(previous / ratio * rpm) : 0;
  }
  rpm = std::max(rpm, 0.0f);
}

bool engine_controller::toggle_up() {
  return shift(gear_number(gear) < forward_gear_count(transmission_type) ? 1 : 0, 1, 1);
}

bool engine_controller::toggle_down() {
  return shift(gear != transmission_gear::R ? -1 : 0, downshift_clunk_pitch, downshift_blip_pitch);
}

bool engine_controller::shift(int gears, float change_pitch, float throttle_pitch) {
  zu_audio& audio = *zu::core->audio;
  if (gears != 0) {
    set_gear(static_cast<transmission_gear>(static_cast<int>(gear) + gears));
    shift_cut_left_ = shift_cut_seconds;
    audio.Play("fx_gear_change", change_pitch, 1);
  } else {
    audio.Play("fx_gear_stuck", 1, 1);
  }
  audio.Play("fx_throttle", throttle_pitch, 1);
  return gears != 0;
}

}  // namespace kelvara
