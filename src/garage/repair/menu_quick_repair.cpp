/*
 * Repairs the boat being raced, which may or may not be the player's own. One payment restores
 * each damaged item in the race boat's profile; the boat is then reloaded from that profile,
 * sparks run over the parts, and the rows are refreshed. `load_metadata` must come first, since it
 * sets the boat that the other methods use.
 */
#include "garage/repair/menu_quick_repair.h"

#include <algorithm>

#include "boat_model/boat_profile.h"
#include "engine/ui/element.h"
#include "framework/camera/zu_camera.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/overlay.h"
#include "framework/widgets/guage.h"
#include "framework/zu.h"
#include "garage/current_boat.h"
#include "garage/repair/repair_category.h"
#include "garage/spend.h"
#include "garage/tuning/config_panel.h"
#include "saves/save_step.h"
#include "simulation/boat/boat.h"
#include "simulation/engine/engine_controller.h"

namespace kelvara {

void menu_quick_repair::load_metadata(kelvara::boat& racing) {
  boat = &racing;
  object().set_active(true);
  for (repair_category* row : rows) {
    row->guage->zero_out();
  }
  update_display();
  config_panel->object().set_active(is_own_boat());
  if (is_own_boat()) {
    config_panel->load_metadata();
  }
  zu::core->camera->lock_freelook(0.5f, 0.5f);
  zu::core->camera->load_profile("boat");
}

bool menu_quick_repair::is_own_boat() const {
  // Compares addresses, not contents: a copy of the current profile does not count as the player's
  // own boat.
  return boat->profile.get() == &current_profile();
}

void menu_quick_repair::update_display() {
  for (repair_category* row : rows) {
    row->load_metadata(*boat);
  }
  button_repair->show(std::ranges::any_of(
      damaged_items, [this](wear_item item) { return condition_of(item, *boat->profile) < 1; }));
}

void menu_quick_repair::toggle_repair_all() {
  // Opened before the payment, so that the chips and the mended parts are committed as one step.
  save_step step;
  if (!spend(repair_chips, payout_type::blue_chip, false)) {
    return;
  }
  for (const wear_item item : damaged_items) {
    restore(item, *boat->profile);
  }
  // Only the player's own profile is saved; a lent boat is mended in memory alone.
  if (is_own_boat()) {
    save_or_report(current_profile());
  }
  step.commit();
  update_boat();
  zu::core->menu->overlay->message("[MAINTENANCE]: BOAT PARTS RESTORED TO 100%",
                                   overlay_message_type::reward);
}

void menu_quick_repair::update_boat() {
  boat->load_profile();
  boat->engine_controller->random_impulse();
  start(repair_all_routine());
  update_display();
}

routine menu_quick_repair::repair_all_routine() {
  // One item for each frame, so the bursts follow one another instead of coming all at once.
  for (const wear_item item : damaged_items) {
    spark_at(item, *boat);
    co_await next_frame();
  }
}

}  // namespace kelvara
