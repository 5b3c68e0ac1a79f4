/*
 * Takes the fixed step back from the current `menu_state`. `back()` handles the garage, map,
 * event, repair and multiplayer states and hands the remaining ones to `back_from_prep()`, which
 * knows the pages for working on a boat. A step either switches to another panel or asks the game
 * manager for another game state. What a page has left open, such as a part preview, unmerged
 * paint or a network connection, is settled before the switch.
 */
#include "framework/game_manager.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/sound/zu_audio.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "garage/custom/zu_custom.h"
#include "garage/editor/customize.h"
#include "garage/home/menu_jukebox.h"
#include "garage/prep/engine_stand.h"
#include "garage/prep/menu_prep.h"
#include "garage/prep/prep.h"
#include "garage/shop/part_preview.h"
#include "garage/shop/part_shop.h"
#include "online/match/zu_photon.h"
#include "online/zu_mobile.h"
#include "racing/map/world_map.h"
#include "simulation/cockpit/controls_boat.h"

namespace kelvara {
namespace {

constexpr float back_pitch = 0.8f;
constexpr float whoosh_pitch = 0.5f;

}  // namespace

// The click plays before the state is looked at, so it is heard even in a state that has no step
// back, such as `garage`.
void ui_hud::back() {
  GameManager& game = *GameManager::instance;
  zu::core->audio->Play("fx_toggle", back_pitch);

  switch (menu_state) {
    case menu_state::zu_menu:
      zu::core->menu->back();
      break;
    // The jukebox has to be closed first; after that it goes back to the garage like the repair
    // and license pages.
    case menu_state::jukebox:
      menu_jukebox->close();
      [[fallthrough]];
    case menu_state::repair:
    case menu_state::license:
      switch_menu(menu_state::garage, true);
      break;
    case menu_state::multiplayer_main:
      // The lobby is also reached from the globe, and the garage's panel must not stand on it.
      if (game.game_state == game_state::garage) {
        switch_menu(menu_state::garage, true);
      } else {
        game.fade_to(game_state::garage);
      }
      break;
    // The dive and the whoosh accompany the fade; the panel is not switched here.
    case menu_state::world_map:
      game.world_map->dive_to_home();
      game.fade_to(game_state::garage);
      zu::core->audio->Play("fx_whoosh_large", whoosh_pitch);
      break;
    // The event panel has two meanings. Over the zoomed map it is a preview, and back returns to
    // the map. In any other game state there is an event to give up, so the player is asked
    // instead.
    case menu_state::menu_event:
      if (game.game_state == game_state::world_map_zoom) {
        game.switch_state(game_state::world_map);
      } else {
        stripe_quit_race();
      }
      break;
    // The boat's controls are resumed here because switching to the `boat` panel only shows them.
    case menu_state::quick_repair:
      controls_boat->resume_boat_controls();
      switch_menu(menu_state::boat, true);
      break;
    case menu_state::multiplayer_modes:
      switch_menu(menu_state::multiplayer_main, true);
      break;
    case menu_state::multiplayer_public:
    case menu_state::multiplayer_private:
      switch_menu(menu_state::multiplayer_modes, true);
      break;
    // Both states hold a connection or are making one, so it is dropped before the private page
    // comes back.
    case menu_state::multiplayer_connecting:
    case menu_state::multiplayer_waiting:
      zu::core->mobile->photon->MASTER_disconnect();
      switch_menu(menu_state::multiplayer_private, true);
      break;
    case menu_state::prep_shop_category:
    case menu_state::prep_boat:
    case menu_state::menu_showroom:
      game.fade_to(game_state::garage);
      break;
    // The prep pages arrive here, and so do states without a step back, which fall through both
    // switches unchanged.
    default:
      back_from_prep();
      break;
  }
}

// Steps up one level in the tree of prep pages: from a single tuning page to `prep_boat_tuning`,
// from there to `prep_boat`, and from there `back()` itself fades to the garage.
void ui_hud::back_from_prep() {
  using enum kelvara::menu_state;
  switch (menu_state) {
    case prep_shop:
      switch_menu(prep_shop_category, false);
      break;
    case prep_boat_category_customize:
      leave_customize();
      break;
    case prep_boat_category_upgrade:
    case prep_boat_tuning:
    case prep_level_window:
      switch_menu(prep_boat, false);
      wobble(stand::boat, -1);
      break;
    // The engine stand is pushed before the page changes, in place of the wobble that the other
    // categories give the boat's stand.
    case prep_boat_category_engine:
      GameManager::instance->prep->engine_stand->push_engine();
      switch_menu(prep_boat, false);
      break;
    case prep_boat_category_engine_block:
    case prep_boat_category_engine_head:
      switch_menu(prep_boat_category_engine, false);
      wobble(stand::engine, -1);
      break;
    case prep_boat_tuning_dyno:
      switch_menu(prep_boat, false);
      break;
    case prep_boat_tuning_prop:
    case prep_boat_tuning_launch:
    case prep_boat_tuning_boost:
    case prep_boat_tuning_fuel:
    case prep_boat_tuning_transmission:
    case prep_boat_tuning_timing:
    case prep_boat_tuning_nos:
      switch_menu(prep_boat_tuning, false);
      break;
    // The previewed part is reverted before the page is left. Several pages open part selection,
    // so the way back is the one that `set_up_prep()` stored in `prep_menu_state`.
    case prep_boat_part_selection:
      end_part_preview();
      switch_menu(prep_menu_state, false);
      break;
    // Edits are merged on leaving each of these pages, so that `customize_cost` can be judged
    // later, on leaving the category.
    case prep_boat_customize_paint_hull:
    case prep_boat_customize_paint_seat:
    case prep_boat_customize_paint_engine:
    case prep_boat_customize_flag:
    case prep_boat_customize_name:
      zu::core->custom->editor->customize_merge_changes();
      switch_menu(prep_boat_category_customize, false);
      break;
    // The decal page lies under the hull paint page and merges nothing itself; the next step back,
    // from the hull page, does.
    case prep_boat_customize_decal:
      switch_menu(prep_boat_customize_paint_hull, false);
      break;
    default:
      break;
  }
}

void ui_hud::end_part_preview() {
  menu_prep->part_shop->preview->revert();
}

// Leaving costs nothing when nothing chargeable was changed, so a cost of 0 cancels without a
// question. Otherwise, with a cost of 250 say, the player is asked about 250 gems, and the answer
// raises one of two events. This method does not switch the panel itself.
void ui_hud::leave_customize() {
  const int cost = zu::core->custom->editor->customize_cost;
  if (cost == 0) {
    toggle_cancel_customize();
    return;
  }
  zu::core->menu->info_stripe->send_yes_no(
      "gold_500", fmt::format("Install mods for {} gems?", cost),
      [this] { EVENT_toggle_confirm_customization.raise(); },
      [this] { EVENT_toggle_cancel_customization.raise(); });
}

}  // namespace kelvara
