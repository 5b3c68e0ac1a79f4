/*
 * Switches between a boat's engine and tuning setups, sells further slots, and shows the dyno's
 * figures for the setup in use. A click on an open slot switches to it, saves, raises the change
 * event and redraws the panel, while a click on a closed one leads to a purchase offer. Unlock
 * counts live in the boat profile and hold the highest open index, so 0 means that one slot is
 * open.
 */
#include "garage/tuning/config_panel.h"

#include <algorithm>

#include "boat_model/boat_profile.h"
#include "engine/core/text.h"
#include "engine/ui/ui.h"
#include "framework/game_manager.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/messages/overlay.h"
#include "framework/sound/zu_audio.h"
#include "framework/widgets/guage.h"
#include "framework/zu.h"
#include "garage/current_boat.h"
#include "garage/home/license_viewer.h"
#include "garage/repair/engine_failure_display.h"
#include "garage/spend.h"
#include "saves/save_step.h"
#include "simulation/boat/boat.h"

namespace kelvara {
namespace {

// The purchase texts in offer_slot spell out this price, so the two must be changed together.
constexpr int slot_gems = 50;
// Full scale for both torque and horsepower.
constexpr float full_power_gauge = 2000;
constexpr float full_rpm_gauge = 10000;

using slot_kind = config_panel::slot_kind;

// Returns a reference into the current profile, so buy_slot can raise the count in place.
int& unlocks_of(slot_kind kind) {
  boat_profile& boat = current_profile();
  return kind == slot_kind::engine ? boat.engine_profile_unlocks : boat.tuning_profile_unlocks;
}

// Slots up to and including the unlock index show their letter, the rest their icon. With unlocks
// at 1, slots 0 and 1 are open and slot 2 is closed.
void load_slots(const config_panel::slot_buttons& buttons, int unlocks, int current) {
  for (int index = 0; index < setup_count; ++index) {
    ui::button& slot = *buttons.at(index);
    slot.set_selected(index == current);
    slot.caption->show(index <= unlocks);
    slot.icon->show(index > unlocks);
  }
}

void load_gauge(guage& gauge, bool measured, float value, float full) {
  gauge.snap_target_primary(0);
  gauge.set_target_primary(measured ? std::min(value / full, 1.0f) : 0);
  gauge.value->set_text(measured ? std::to_string(static_cast<int>(value)) : "???");
}

}  // namespace

void config_panel::load_metadata() {
  const boat_profile& boat = current_profile();
  const engine_profile& setup = boat.engine_profile();
  load_slots(buttons_engine, boat.engine_profile_unlocks, boat.engine_profile_index);
  // Tuning slots are unlocked for the whole boat, but each engine setup remembers which tuning it
  // uses.
  load_slots(buttons_tuning, boat.tuning_profile_unlocks, setup.tuning_profile_index);
  // Unlock counts are indices, so everything is bought at one less than the number of setups.
  constexpr int all_bought = setup_count - 1;
  buy->show(boat.engine_profile_unlocks < all_bought || boat.tuning_profile_unlocks < all_bought);

  const bool measured = setup.tuning_profile().dyno_updated;
  load_gauge(*guage_torque, measured, boat.dyno_profile.tq_max, full_power_gauge);
  load_gauge(*guage_horsepower, measured, boat.dyno_profile.hp_max, full_power_gauge);
  load_gauge(*guage_rpm, measured, boat.dyno_profile.rpm_max, full_rpm_gauge);
  warning->show(!measured);
  dial_in_time->set_text(engine::format_fixed(setup.tuning_profile().dial_in_time, 3));
  engine_failure_display->load_metadata(boat);
}

void config_panel::toggle_config(slot_kind kind, int index) {
  // A closed slot only leads to an offer. The purchase opens the next slot in order, whichever
  // closed one was clicked: with only A open, a click on C offers B.
  if (index > unlocks_of(kind)) {
    offer_slot(kind);
    return;
  }
  boat_profile& boat = current_profile();
  if (kind == slot_kind::tuning) {
    // Changes the tuning of the engine now in use. The licence is not consulted for this, only for
    // a change of engine.
    boat.engine_profile().switch_tuning_profile(index);
  } else if (is_garage_menu || check_license(boat.license_group.current_license(),
                                             *boat.engine_profiles().at(index))) {
    // Between rounds only an engine that the licence allows may go in: the one being swapped in is
    // what will race, whatever the one coming out was.
    boat.switch_engine_profile(index);
  } else {
    zu::core->audio->Play("fx_error");
    return;
  }
  // The stats follow from the chosen setup, so they are worked out after the switch and before the
  // save.
  boat.load_stats();
  save_or_report(boat);
  // Slots are named by letter: index 0 is A and index 2 is C.
  zu::core->menu->overlay->message(fmt::format("[CONFIG]: {} {} has been installed",
                                               kind == slot_kind::engine ? "ENGINE" : "TUNING",
                                               static_cast<char>('A' + index)));
  zu::core->audio->Play("fx_power_drill");
  // Raised once the new setup is in the profile and saved, so a listener that rebuilds the boat
  // finds the change in place.
  EVENT_config_change_callback.raise();
  load_metadata();
  zu::core->audio->Play("fx_toggle");
}

void config_panel::toggle_dial_in() {
  // The callback captures this panel, which must still exist when it runs. It redraws the panel
  // with the new dial-in time.
  zu::core->menu->info_stripe->send_dial_in(GameManager::instance->current_boat->profile,
                                            [this] { load_metadata(); });
}

void config_panel::offer_slot(slot_kind kind) {
  info_stripe& stripe = *zu::core->menu->info_stripe;
  // Captures the kind by value, since the answer may come after this function has returned.
  const auto buy_it = [this, kind] { buy_slot(kind); };
  if (kind == slot_kind::engine) {
    stripe.send_yes_no("icon_engine",
                       "Purchase a new ENGINE slot for 50 gems! You can quick-swap engines before "
                       "a race starts (good for backup plans).",
                       buy_it);
  } else {
    stripe.send_yes_no("icon_tuning",
                       "Purchase a new TUNING slot for 50 gems! You can quick-swap tunes before a "
                       "race starts (good for weather changes).",
                       buy_it);
  }
}

// A refused payment leaves the count and the panel as they were, and the step uncommitted. A
// purchase only opens the slot: the boat keeps its present setup until the player clicks the new
// one.
void config_panel::buy_slot(slot_kind kind) {
  save_step step;
  if (spend(slot_gems, payout_type::gold, true)) {
    ++unlocks_of(kind);
    save_or_report(current_profile());
    step.commit();
    load_metadata();
  }
}

}  // namespace kelvara
