// The nitrous bottle and its switch: one shot a run.
#include "boat_model/boat_profile.h"
#include "engine/anim/animator.h"
#include "engine/ui/ui.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/overlay.h"
#include "framework/sound/zu_audio.h"
#include "framework/zu.h"
#include "simulation/boat/boat.h"
#include "simulation/cockpit/cockpit_control.h"
#include "simulation/cockpit/controls_boat.h"

namespace kelvara {
namespace {

constexpr color bulb_off = color::hex(0x14482A);
constexpr color bulb_primed = color::hex(0x46FF8A);
constexpr color bulb_fired = color::hex(0xFF3B47);

constexpr const char* tank_empty = "[NOS]: Tank is empty. Refuel ASAP";

void tell(const char* text) {
  zu::core->menu->overlay->message(text);
}

void warn(const char* text) {
  zu::core->menu->overlay->message(text, overlay_message_type::error);
}

}  // namespace

// Puts bottle and switch back to their unused state. The controls and the gauge show only when a
// part other than "oem" is fitted, but the state is reset either way, so nothing carries over from
// an earlier boat.
void controls_boat::load_nos() {
  const part* kit = boat_->profile->get_part("engine_nos");
  const bool equipped = kit != nullptr && kit->id != "oem";
  nos_primed = nos_flipped = nos_fired_ = false;

  // The needle climbs from 0 again as update_gauges eases it to the real share of shots.
  dial_nos.level = 0;
  dial_nos.face->show(equipped);
  for (cockpit_control* control : {nos_knob, nos_switch}) {
    control->object().set_active(equipped);
    control->button->show();
    control->anim->restart("idle");
    control->set_lit(false);
  }
  nos_switch->set_lit(false, "button");
  nos_switch->set_bulb(bulb_off);
  // Without shortcuts the shared key can't reach the switch before the knob is open;
  // show_knob_open hands them over.
  nos_switch->button->shortcuts.clear();
}

void controls_boat::toggle_knob() {
  const bool has_shot = boat_->profile->engine_profile().nos_shot_count != 0;
  show_knob_open(has_shot);
  zu::core->audio->Play("fx_screw");
  nos_knob->spark();
  if (has_shot) {
    tell("[NOS]: Primed and ready");
  } else {
    warn(tank_empty);
  }
  boat_->prime_nos();
}

// Hides the knob's button, so it can be opened once until load_nos shows it again. toggle_nos also
// reads that hidden button as the sign that the knob has been opened.
void controls_boat::show_knob_open(bool primed) {
  nos_primed = primed;
  nos_knob->button->hide();
  nos_knob->anim->play("spin");
  nos_knob->set_lit(true);
  nos_switch->set_bulb(primed ? bulb_primed : bulb_off);
  // One key works both, in turn.
  nos_switch->button->shortcuts = nos_knob->button->shortcuts;
}

void controls_boat::toggle_nos() {
  zu::core->audio->Play("fx_button");
  nos_switch->spark();

  // The first tap only lifts the guard and returns, so firing takes a second tap even when the
  // bottle is primed.
  if (!nos_flipped) {
    nos_flipped = true;
    nos_switch->anim->restart("flip");
    nos_switch->set_lit(true);
    return;
  }
  if (!nos_primed) {
    // An unprimed switch has two causes: a knob button still on show means the bottle is closed,
    // and a hidden one means it was opened with no shots left.
    warn(nos_knob->button->shown() ? "[NOS]: Unscrew knob before using" : tank_empty);
    nos_switch->anim->restart("push");
    return;
  }
  nos_fired_ = true;
  boat_->activate_nos();
  nos_switch->anim->restart("push_lock");
  nos_switch->set_lit(true, "button");
  nos_switch->set_bulb(bulb_fired);
  // With the button gone the shot can't be fired again before the next load_nos.
  nos_switch->button->hide();
  jerk(jolt::down);
  tell("[NOS]: Activated");
}

}  // namespace kelvara
