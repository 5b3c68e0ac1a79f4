#include "garage/prep/menu_prep.h"

#include "boat_model/boat_profile.h"
#include "engine/core/text.h"
#include "engine/ui/widgets/label.h"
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
#include "simulation/boat/boat.h"
#include "simulation/engine/engine_model.h"

namespace kelvara {
namespace {

constexpr float boat_zoom = 0.75f;

struct engine_view {
  menu_state state;
  /// What stays solid; empty for all of it.
  std::string_view isolated;
  float zoom;
};

constexpr std::array<engine_view, 3> engine_views{{
    {menu_state::prep_boat_category_engine, "", 0.5f},
    {menu_state::prep_boat_category_engine_block, "block", 0.5f},
    {menu_state::prep_boat_category_engine_head, "head", 0.25f},
}};

void aim_camera(menu_state state) {
  prep& studio = *GameManager::instance->prep;
  zu_camera& camera = *zu::core->camera;
  const auto* view = std::ranges::find(engine_views, state, &engine_view::state);
  if (view == engine_views.end()) {
    camera.lerp(studio.camera_target, 1);
    camera.load_profile("boat");
    camera.zoom_target = boat_zoom;
    return;
  }
  engine_stand& stand = *studio.engine_stand;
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
  prep& studio = *GameManager::instance->prep;
  object().set_active(true);
  zu::core->menu->top_bar->set_active(true);
  zu::core->audio->snapshot("normal", golden_minor);
  studio.particle_sparkle->set_active(state == menu_state::prep_shop);

  zu_camera& camera = *zu::core->camera;
  for (const auto& [shown_in, each] : panels) {
    each.root->set_active(shown_in == state);
    if (shown_in == state && each.sheet != nullptr) {
      camera.lock_freelook_right_gap(*each.sheet);
    }
  }
  if (state == menu_state::prep_boat) {
    load_boat_summary();
  }
  aim_camera(state);
  // TODO(workshop): the shop rows of each list, the tuning screens, part selection and the editor.
}

void menu_prep::toggle_engine() {
  prep& studio = *GameManager::instance->prep;
  if (studio.boat->engine_A != nullptr) {
    studio.engine_stand->pop_engine();
    ui_hud::instance->switch_menu(menu_state::prep_boat_category_engine, true);
  }
}

void menu_prep::toggle_storage() {
  zu::core->menu->info_stripe->send_yes_no("icon_garage",
                                           "Would you like to store this boat in your warehouse?",
                                           [] { return_to_garage_if(store_boat()); });
}

void menu_prep::toggle_sell_boat() {
  const std::string price = engine::format_shortest(current_profile().calculate_sale_price());
  zu::core->menu->info_stripe->send_yes_no("icon_shop", fmt::format("Sell boat for ${}?", price),
                                           [] { return_to_garage_if(sell_boat()); });
}

void menu_prep::load_boat_summary() {
  const boat_profile& boat = current_profile();
  const part* configuration = boat.get_part("engine_configuration");
  boat_description->set_text(boat.description);
  boat_engine->set_text(configuration != nullptr ? configuration->title : "-");
  boat_power->set_text(engine::format_grouped(boat.dyno_profile.hp_max) + " HP");
  boat_speed->set_text(engine::format_grouped(boat.calculated_adjusted_speed) + " MPH");
}

}  // namespace kelvara
