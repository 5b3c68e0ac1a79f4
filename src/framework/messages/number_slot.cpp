/*
 * Cuts one digit out of a time and steps it round from 9 to 0 and back.
 */
#include "framework/messages/number_slot.h"

#include "engine/ui/widgets/label.h"
#include "framework/sound/zu_audio.h"
#include "framework/zu.h"

namespace kelvara {

void number_slot::load_metadata(float time) {
  // With `place` 100, 9.876 seconds gives 9876 / 100 % 10 = 8.
  number = static_cast<int>(std::lround(std::max(time, 0.0f) * 1000) / place % 10);
  value->set_text(std::to_string(number));
}

void number_slot::toggle_release() {
  zu::core->audio->Play("fx_key_up");
}

void number_slot::turn(int steps) {
  number = (number + steps + 10) % 10;
  value->set_text(std::to_string(number));
  zu::core->audio->Play("fx_key_down");
  zu::core->audio->Random("fx_beep");
}

}  // namespace kelvara
