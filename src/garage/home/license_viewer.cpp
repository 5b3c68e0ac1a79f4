/*
 * Fills a licence tile, acts on its buttons and checks whether a boat meets a licence's terms.
 * `load_metadata` must come before the toggles, since they work on the licence it stores. That
 * licence is kept by pointer and has to outlive its use by the tile.
 */
#include "garage/home/license_viewer.h"

#include "boat_model/boat_profile.h"
#include "boat_model/license_requirements.h"
#include "engine/ui/widgets/label.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "garage/current_boat.h"
#include "racing/events/race_career.h"

namespace kelvara {
namespace {

void show_rules(const license& permit) {
  zu::core->menu->info_stripe->send_message(requirements_of(permit.license_type).rules);
}

}  // namespace

void license_viewer::load_metadata(kelvara::license& data, bool is_garage_menu) {
  license = &data;
  class_type->set_text(data.get_classification());
  // Two stars light trophies 0 and 1 and turn the rest off.
  for (int i = 0; i < std::ssize(trophies); ++i) {
    trophies[i]->set_active(i < data.stars);
  }

  // One button is offered at a time. The garage menu takes precedence, then the licence already in
  // use; otherwise an unlocked one can be switched to and a locked one tested for.
  scene_object* offered = data.unlocked ? button_switch : button_test;
  if (is_garage_menu) {
    offered = button_change;
  } else if (&data == &current_profile().license_group.current_license()) {
    offered = button_selected;
  }
  for (scene_object* button : {button_change, button_switch, button_test, button_selected}) {
    button->set_active(button == offered);
  }
}

void license_viewer::toggle_view_rules() {
  show_rules(*license);
}

void license_viewer::toggle_change() {
  ui_hud::instance->switch_menu(menu_state::license, true);
}

void license_viewer::toggle_switch() {
  current_profile().license_group.switch_license(license->license_type);
  save_or_report(current_profile());
  ui_hud::instance->switch_menu(menu_state::garage, true);
}

void license_viewer::toggle_test() {
  if (check_license(*license)) {
    race_career::current->toggle_license_test(*license);
  }
}

bool check_license(const license& permit) {
  return check_license(permit, current_profile().engine_profile());
}

bool check_license(const license& permit, const engine_profile& setup) {
  // An empty text means the setup is valid. Otherwise the faults are sent first and the rules they
  // were measured against second.
  const std::string faults = current_profile().check_validity(permit, setup);
  if (!faults.empty()) {
    zu::core->menu->info_stripe->send_message("icon_x", faults);
    show_rules(permit);
  }
  return faults.empty();
}

}  // namespace kelvara
