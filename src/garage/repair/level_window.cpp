/*
 * Shows the current boat's skills and sells one level at a time. The price follows the boat's
 * overall level, not the skill's, so raising any skill changes the price of the next step for all
 * of them. A purchase changes the profile, recomputes its stats, saves, and then reloads the
 * window from the same profile.
 */
#include "garage/repair/level_window.h"

#include "boat_model/boat_profile.h"
#include "engine/ui/ui.h"
#include "framework/menus/zu_menu.h"
#include "framework/sound/zu_audio.h"
#include "framework/widgets/guage.h"
#include "framework/zu.h"
#include "garage/current_boat.h"
#include "garage/spend.h"
#include "online/backend/zu_playfab.h"
#include "online/zu_mobile.h"
#include "saves/save_step.h"

namespace kelvara {
namespace {

constexpr int top_level = 100;
constexpr int smallest_tank = 25;

std::string describe(int boat_profile::*skill, int level) {
  if (skill == &boat_profile::level_prestige) {
    return fmt::format("{}/{}", level, top_level);
  }
  if (skill != &boat_profile::level_fuel) {
    return fmt::format("{}%", level);
  }
  // Fuel is shown as a tank size: level 40 reads 65/125, and level 100 reads ULT.
  return level >= top_level
             ? "ULT"
             : fmt::format("{}/{}", level + smallest_tank, top_level + smallest_tank);
}

}  // namespace

void level_window::load_metadata() {
  const boat_profile& boat = current_profile();
  const int cost = zu::core->menu->get_exp_formula(boat.level);
  level->set_text(std::to_string(boat.level));
  exp_current->set_text(fmt::format("{} XP", boat.exp_pool));
  exp->set_text(fmt::format("{} XP", cost));
  gem_notice->show(boat.exp_pool < cost);

  for (const level_category& row : rows) {
    const int reached = boat.*row.skill;
    row.level->set_text(reached >= top_level ? "MAX" : std::to_string(reached));
    row.guage->value->set_text(describe(row.skill, reached));
    row.guage->set_target_primary(static_cast<float>(reached) / top_level);
    // The cap of 100 is applied here, by disabling the row's button.
    row.button_level_up->set_interactable(reached < top_level);
  }
}

void level_window::zero_out() {
  for (const level_category& row : rows) {
    row.guage->zero_out();
  }
}

void level_window::level_up(int boat_profile::*skill) {
  boat_profile& boat = current_profile();
  const int cost = zu::core->menu->get_exp_formula(boat.level);
  // Gems paid for a level land with the level.
  save_step step;
  // Experience pays only if it covers the whole cost. Otherwise the full gem price is charged and
  // the pool stays untouched; the two are not mixed.
  if (boat.exp_pool >= cost) {
    boat.exp_pool -= cost;
  } else if (!spend(level_gems, payout_type::gold, true)) {
    return;
  }
  ++(boat.*skill);
  ++boat.level;
  // Must follow both increments, so that the stats are worked out from the new levels.
  boat.load_stats();
  zu::core->audio->Play("fx_level_up");
  save_or_report(boat);
  step.commit();
  // The cloud copy follows a boat's new level too.
  if (const zu_mobile* mobile = zu::core->mobile; mobile != nullptr && mobile->playfab != nullptr) {
    mobile->playfab->request_backup();
  }
  load_metadata();
}

}  // namespace kelvara
