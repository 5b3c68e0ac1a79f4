/*
 * Runs the tuning screens: checks that the boat has the kit a screen needs, fills the sliders from
 * the current setup, and writes each slider change to the profile and to the boat on show. A
 * slider must be bound before load_metadata for its value to be filled in. Screens with a curve
 * hand the work on to tuning_charts, and on_disable saves what was edited.
 */
#include "garage/tuning/menu_tuning.h"

#include <algorithm>
#include <utility>

#include "boat_model/boat_profile.h"
#include "engine/render/rig/free_look_camera.h"
#include "engine/ui/widgets/slider.h"
#include "framework/camera/zu_camera.h"
#include "framework/game_manager.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/zu.h"
#include "garage/current_boat.h"
#include "garage/prep/prep.h"
#include "garage/shop/part_trade.h"
#include "garage/shop/shop_category.h"
#include "garage/tuning/tuning_charts.h"
#include "simulation/boat/boat.h"
#include "simulation/engine/engine_controller.h"

namespace kelvara {
namespace {

constexpr float boat_zoom = 0.75f;
// Aimed at the transom rather than the blades, and far enough out that the whole stern, the
// drive leg and the prop under it are in the frame.
constexpr float propeller_zoom = 0.5f;
/// The propeller hangs under the stern: it is seen from a little above, past the transom.
constexpr float propeller_view_height = 0.6f;

struct tuning_screen {
  menu_state state;
  std::string_view kit;
  /// Empty for a screen that edits no curve.
  std::string_view chart;
};

constexpr std::array<tuning_screen, 7> screens{{
    {menu_state::prep_boat_tuning_prop, "tuning_prop_kit", ""},
    {menu_state::prep_boat_tuning_launch, "tuning_launch_kit", ""},
    {menu_state::prep_boat_tuning_boost, "tuning_boost_controller_kit", "boost"},
    {menu_state::prep_boat_tuning_fuel, "tuning_fuel_kit", "fuel"},
    {menu_state::prep_boat_tuning_transmission, "tuning_transmission_kit", "transmission"},
    {menu_state::prep_boat_tuning_timing, "tuning_timing_kit", "timing"},
    {menu_state::prep_boat_tuning_nos, "tuning_nos_kit", "nos"},
}};

const tuning_screen* screen_of(menu_state state) {
  // Gives screens.end() for a state that is not in the table. Ask handles first: check_kit and
  // load_metadata use the result without testing it.
  return std::ranges::find(screens, state, &tuning_screen::state);
}

tuning_profile& setup_of(boat_profile& boat) {
  return boat.engine_profile().tuning_profile();
}

}  // namespace

bool menu_tuning::handles(menu_state state) {
  return screen_of(state) != screens.end();
}

bool menu_tuning::check_kit(menu_state state) {
  // Tested before the kit, so that the owner of a jet is sent to the upgrade menu and not offered
  // a kit that would not fit.
  if (state == menu_state::prep_boat_tuning_prop && has_jet(current_profile())) {
    zu::core->menu->info_stripe->send_message("icon_tuning",
                                              "The PROP TUNING KIT cannot be applied to jet "
                                              "propulsion systems. Switch out the propulsion "
                                              "in the UPGRADE menu.");
    return false;
  }
  const std::string_view kit = screen_of(state)->kit;
  const bool owned = current_profile().purchased(kit);
  if (!owned) {
    stripe_buy_part(kit);
  }
  return owned;
}

void menu_tuning::load_metadata(menu_state state) {
  editing_ = true;
  for (const auto& [slider, setting] : bindings_) {
    // Set silently, so that filling a slider does not count as a change by the player, which would
    // run the handler from bind.
    slider->set_value_silently(setup_of(current_profile()).*setting);
  }
  zu::core->camera->zoom_target = boat_zoom;
  // The launch screen takes neither branch: it has no curve and keeps the plain view of the boat.
  if (const std::string_view chart = screen_of(state)->chart; !chart.empty()) {
    tuning_charts->load_metadata(chart);
  } else if (state == menu_state::prep_boat_tuning_prop) {
    load_prop();
  }
}

void menu_tuning::load_prop() {
  const boat_profile& owned = current_profile();
  shaft_row->show(owned.equipped("propulsion_inboard") ||
                  owned.equipped("propulsion_inboard_twin"));
  studio().boat->engine_controller->preview_mode = true;
  zu::core->camera->lerp(find_shop_category("propeller")->target(studio()), 1);
  zu::core->camera->load_profile("part");
  // Replaces the boat_zoom that load_metadata has just set, so this has to come later.
  zu::core->camera->zoom_target = propeller_zoom;
  zu::core->camera->vcam_freelook->y_axis.value = propeller_view_height;
}

void menu_tuning::bind(ui::slider& slider, float tuning_profile::*setting) {
  // Only the slider's address is kept, so the slider must live as long as the binding.
  bindings_.push_back({&slider, setting});
  slider.on_change([setting](float value) {
    // The boat is looked up at each change, not captured, so the handler follows the player to
    // another boat. Two profiles are written: the current one is what on_disable saves, the other
    // belongs to the boat on show, whose tuning is then reloaded.
    boat& shown = *studio().boat;
    setup_of(current_profile()).*setting = value;
    setup_of(*shown.profile).*setting = value;
    shown.load_tuning();
  });
}

void menu_tuning::on_disable() {
  // Reading the flag also clears it, so a second disable, or one without a loaded screen, saves
  // nothing. The stats are worked out before the save, so that they go with the new setup.
  if (std::exchange(editing_, false)) {
    current_profile().load_stats();
    save_or_report(current_profile());
  }
}

}  // namespace kelvara
