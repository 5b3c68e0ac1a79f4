/*
 * Moves the studio from one menu state to another. A tuning state must first pass the kit check;
 * then the state's panel is shown, the camera is aimed at the boat or at the engine on its stand,
 * and the panel's data is loaded, in that order. The panel's sheet decides how the view is
 * shifted, while the state decides target and zoom. Storing and selling wait for a yes-or-no
 * prompt and go back to the garage only when the trade reports success.
 */
#include "garage/prep/menu_prep.h"

#include "boat_model/boat_profile.h"
#include "engine/core/text.h"
#include "framework/camera/zu_camera.h"
#include "framework/easing.h"
#include "framework/game_manager.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/pools/object_pooler.h"
#include "framework/sound/zu_audio.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "garage/current_boat.h"
#include "garage/prep/boat_trade.h"
#include "garage/prep/engine_stand.h"
#include "garage/prep/menu_dealership.h"
#include "garage/prep/prep.h"
#include "garage/repair/level_window.h"
#include "garage/repair/wear.h"
#include "garage/shop/part_shop.h"
#include "garage/tuning/config_panel.h"
#include "garage/tuning/menu_tuning.h"
#include "garage/tuning/tuning_dyno.h"
#include "simulation/boat/boat.h"
#include "simulation/engine/engine_controller.h"
#include "simulation/engine/engine_model.h"

namespace kelvara {
namespace {

constexpr float boat_zoom = 0.75f;
/// Left of centre, since the bow is nearer and looms larger than the stern.
constexpr float middle_of_the_boat = 0.46f;

struct engine_view {
  menu_state state;
  /// What stays solid; empty for all of it.
  std::string_view isolated;
  float zoom;
};

// A state listed here looks at the engine stand; any other state looks at the boat.
constexpr std::array<engine_view, 3> engine_views{{
    {menu_state::prep_boat_category_engine, "", 0.5f},
    {menu_state::prep_boat_category_engine_block, "block", 0.5f},
    {menu_state::prep_boat_category_engine_head, "head", 0.25f},
}};

/// Whether a state's sheets leave the boat little more than half of the screen.
bool is_cramped(menu_state state) {
  return state == menu_state::prep_boat || state == menu_state::prep_level_window;
}

void aim_camera(menu_state state) {
  zu_camera& camera = *zu::core->camera;
  // Set before the engine views are looked up, so they too are seen from the bow. `view_from`
  // swings only when the side changes, so moving between two bow states does not turn the camera.
  studio().view_from(state == menu_state::prep_boat_tuning_prop ? studio_view::quarter
                                                                : studio_view::bow);
  const auto* view = std::ranges::find(engine_views, state, &engine_view::state);
  if (view == engine_views.end()) {
    camera.lerp(studio().camera_target, 1);
    camera.load_profile("boat");
    // The scale is 1 up to 6 metres and grows with length beyond that: a 9 metre boat gives 9 / 6
    // = 1.5.
    camera.frame_subject(studio().subject_scale());
    camera.zoom_target = is_cramped(state) ? 1 : boat_zoom;
    return;
  }
  engine_stand& stand = *studio().engine_stand;
  // An empty name means the whole engine, so this undoes the isolation left by the block or head
  // view.
  if (view->isolated.empty()) {
    stand.engine->rendering_restore();
  } else {
    stand.engine->rendering_isolate(view->isolated);
  }
  camera.lerp(stand.camera_target, 1);
  camera.load_profile("engine");
  camera.zoom_target = view->zoom;
}

void return_to_garage_if(bool done) {
  if (done) {
    GameManager::instance->switch_state(game_state::garage);
  }
}

}  // namespace

void menu_prep::load_metadata() {
  dealership->index_circle->allocate(*dealership->index_circle->object().parent());
}

void menu_prep::switch_menu(menu_state state) {
  // Tested before anything here changes: a refused state leaves panels and camera as they are, and
  // the HUD is sent to the general tuning state instead.
  if (menu_tuning::handles(state) && !menu_tuning::check_kit(state)) {
    ui_hud::instance->switch_menu(menu_state::prep_boat_tuning, true);
    return;
  }
  zu::core->menu->top_bar->set_active(true);
  zu::core->audio->snapshot("normal", golden_minor);
  studio().particle_sparkle->set_active(state == menu_state::prep_shop);
  studio().boat->engine_controller->preview_mode = false;
  show_panel(state);
  aim_camera(state);
  load_panel(state);
}

void menu_prep::show_panel(menu_state state) {
  // Everything is hidden before one panel is shown, so a root that several states share still ends
  // up visible.
  for (const auto& [shown_in, each] : panels) {
    each.root->set_active(false);
  }
  object().set_active(true);
  const auto found = panels.find(state);
  // A state without a panel leaves them all hidden and keeps the camera's last freelook lock.
  if (found == panels.end()) {
    return;
  }
  const panel& shown = found->second;
  shown.root->set_active(true);

  zu_camera& camera = *zu::core->camera;
  if (shown.sheet == nullptr) {
    camera.lock_freelook(middle_of_the_boat, 0.5f);
  } else if (shown.sheet_below) {
    camera.lock_freelook_top_gap(*shown.sheet);
  } else {
    camera.lock_freelook_right_gap(*shown.sheet);
  }
}

void menu_prep::load_panel(menu_state state) {
  switch (state) {
    case menu_state::prep_shop_category:
      dealership->toggle_shop_drag();
      break;
    case menu_state::prep_boat:
      config_panel->load_metadata();
      break;
    case menu_state::prep_boat_part_selection:
      part_shop->load_metadata();
      break;
    case menu_state::prep_boat_tuning_dyno:
      tuning_dyno->load_metadata();
      break;
    case menu_state::prep_level_window:
      // Zeroed before loading, because `load_metadata` sets the gauges' targets and zeroing
      // afterwards would come on top of them.
      level_window->zero_out();
      level_window->load_metadata();
      break;
    default:
      if (menu_tuning::handles(state)) {
        menu_tuning->load_metadata(state);
      }
      break;
  }
}

void menu_prep::update_boat() {
  // The stand gets a clone, so the player's own profile is not the object that the studio's boat
  // holds.
  studio().show(current_profile().clone());
  spark_at(wear_item::engine, *studio().boat);
  ui_hud::wobble(ui_hud::stand::boat, 1);
}

void menu_prep::toggle_engine() {
  // With no engine on the boat there is nothing to lift, and the menu stays where it is.
  if (studio().boat->engine_A != nullptr) {
    studio().engine_stand->pop_engine();
    ui_hud::instance->switch_menu(menu_state::prep_boat_category_engine, true);
  }
}

void menu_prep::toggle_storage() {
  zu::core->menu->info_stripe->send_yes_no("icon_garage",
                                           "Would you like to store this boat in your warehouse?",
                                           [] { return_to_garage_if(store_boat()); });
}

void menu_prep::toggle_sell_boat() {
  zu::core->menu->info_stripe->send_yes_no("icon_shop", sale_question(),
                                           [] { return_to_garage_if(sell_boat()); });
}

}  // namespace kelvara
