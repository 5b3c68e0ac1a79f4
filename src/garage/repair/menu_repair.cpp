/*
 * Runs the repair screen for the current boat, with a price for each item and a countdown to free
 * fuel. Paid repairs and the finished countdown meet in `toggle_repair_free`, which restores the
 * item and hands over to `finish_repair` for saving, effects and a refresh. `update_display`
 * decides whether the fuel row is shown, and `on_update` counts only while it is, so the refresh
 * after a refuel is also what stops the countdown.
 */
#include "garage/repair/menu_repair.h"

#include <algorithm>

#include "boat_model/boat_profile.h"
#include "engine/core/calendar.h"
#include "engine/ui/widgets/label.h"
#include "framework/camera/zu_camera.h"
#include "framework/game_manager.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/overlay.h"
#include "framework/sound/zu_audio.h"
#include "framework/widgets/guage.h"
#include "framework/widgets/springy.h"
#include "framework/zu.h"
#include "garage/current_boat.h"
#include "garage/home/garage.h"
#include "garage/repair/engine_failure_display.h"
#include "garage/repair/repair_category.h"
#include "garage/spend.h"
#include "saves/save_step.h"
#include "simulation/boat/boat.h"
#include "simulation/engine/engine_controller.h"

namespace kelvara {
namespace {

/// By `wear_item`.
constexpr std::array<std::string_view, wear_items.size()> restored_messages{
    "[MAINTENANCE]: ENGINE INTEGRITY RESTORED TO 100%",
    "[MAINTENANCE]: PROPULSION SYSTEM RESTORED TO 100%",
    "[MAINTENANCE]: HULL INTEGRITY RESTORED TO 100%",
    "[MAINTENANCE]: NOS FUEL RESTORED TO 100%",
    boat_profile::refuel_message,
};

boat& current_boat() {
  return *GameManager::instance->current_boat;
}

// Returns whether the payment went through. Nitrous and fuel have fixed gem prices however much is
// left, while the other items cost cash in proportion to their damage.
bool pay_for(wear_item item) {
  switch (item) {
    case wear_item::nos:
      return spend(menu_repair::nos_gems, payout_type::gold, true);
    case wear_item::fuel:
      return spend(menu_repair::fuel_gems, payout_type::gold, true);
    default:
      return spend(repair_price(item, current_profile()), payout_type::cash, true);
  }
}

}  // namespace

void menu_repair::load_metadata() {
  object().set_active(true);
  for (repair_category* row : rows) {
    row->guage->zero_out();
  }
  update_display();
  zu::core->camera->load_profile("boat");
  zu::core->camera->lock_freelook_right_gap(*sheet);
}

void menu_repair::update_display() {
  const boat_profile& profile = current_profile();
  for (repair_category* row : rows) {
    row->load_metadata(current_boat());
  }
  // Looks at all wear items, so low nitrous or fuel is enough to show the button on a boat with no
  // damage.
  button_repair->show(std::ranges::any_of(
      wear_items, [&profile](wear_item item) { return condition_of(item, profile) < 1; }));
  fuel_time_row->show(condition_of(wear_item::fuel, profile) < 1);
  engine_failure_display->load_metadata(profile);
  current_boat().engine_controller->preview_mode = true;
}

// A refused payment stays silent and saves nothing: the shortfall prompt is the answer, and a
// drill would sound like a repair.
void menu_repair::toggle_repair(wear_item item) {
  // The price and the mended boat land together.
  save_step step;
  if (pay_for(item)) {
    toggle_repair_free(item);
  }
  step.commit();
}

// Takes no payment itself, so a caller that charges must do so first.
void menu_repair::toggle_repair_free(wear_item item) {
  restore(item, current_profile());
  spark_at(item, current_boat());
  finish_repair(item, restored_messages.at(static_cast<std::size_t>(item)));
}

// Restores every item without charging, then saves once through `finish_repair` instead of once
// for each item.
void menu_repair::toggle_repair_all() {
  for (const wear_item item : wear_items) {
    restore(item, current_profile());
  }
  zu::core->menu->overlay->message(std::string{boat_profile::refuel_message},
                                   overlay_message_type::reward);
  start(repair_all_routine());
  // The trailer rocks from the last part that the sparks reach.
  finish_repair(wear_item::nos, "[MAINTENANCE]: BOAT PARTS RESTORED TO 100%");
}

routine menu_repair::repair_all_routine() {
  for (const wear_item item : wear_items) {
    spark_at(item, current_boat());
    co_await next_frame();
  }
}

void menu_repair::finish_repair(wear_item item, std::string_view news) {
  save_or_report(current_profile());
  Springy& trailer = *GameManager::instance->garage->current_spot().wobble_rb;
  trailer.impulse(place_of(item, current_boat()).position(), 1);
  zu::core->audio->Play("fx_power_drill");
  zu::core->menu->overlay->message(std::string{news}, overlay_message_type::reward);
  // The profile has changed under the controller, so it is loaded again before `update_display`
  // puts it in preview mode.
  current_boat().engine_controller->load_metadata();
  update_display();
}

void menu_repair::on_update() {
  if (!fuel_time_row->shown()) {
    return;
  }
  const engine::date_time now = engine::now();
  // A reference, so the clamp below corrects the stamp in the profile itself and not just this
  // frame's reading.
  engine::date_time& refuelled = current_profile().fuel_timestamp;
  refuelled = std::min(refuelled, now);  // a stamp from a clock that ran ahead counts from now
  const double waited = now.seconds_since(refuelled);
  const double left = boat_profile::refuel_seconds - waited;
  // Once the fuel then reads full, the refresh hides the row, so this does not fire again on the
  // next frame.
  if (left <= 0) {
    toggle_repair_free(wear_item::fuel);
    return;
  }
  // Whole minutes, rounded down and shown as hours and minutes: 5,430 seconds left gives 90, which
  // reads 1:30, and the last minute reads 0:00.
  const auto minutes = static_cast<int>(left / engine::seconds_per_minute);
  fuel_time->set_text(fmt::format("{}:{:02}", minutes / 60, minutes % 60));
}

}  // namespace kelvara
