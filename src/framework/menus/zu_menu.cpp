/*
 * Runs the 2D menu's pages and the top bar they share. Buttons come in by name through `toggle`;
 * those for pages go on to `open`, which calls the HUD and then `switch_menu`. That hides
 * everything, shows the page's objects from `pages`, and leaves the last word to `set_up`, which
 * loads data or overrides the common look. The bar's figures are copied from the save into labels,
 * so `update_top_bar` must run after they change.
 */
#include "framework/menus/zu_menu.h"

#include <algorithm>
#include <array>

#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/label.h"
#include "framework/camera/zu_camera.h"
#include "framework/menus/earn_page.h"
#include "framework/sound/zu_audio.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "garage/custom/zu_custom.h"
#include "garage/editor/customize.h"
#include "online/leaderboard/menu_leaderboard.h"
#include "online/zu_mobile.h"
#include "racing/rewards/achievements.h"
#include "racing/rewards/exp_meter.h"
#include "racing/rewards/journal.h"
#include "saves/zu_save.h"
#include "saves/zu_settings.h"
#include "simulation/weather/zu_weather.h"

namespace kelvara {

void zu_menu::load_metadata() {
  leaderboard->load_metadata();
}

const engine::ui::sprite* zu_menu::get_sprite(std::string_view name) const {
  const engine::ui::sprite* found = engine::ui::find_sprite(name);
  if (found == nullptr) {
    log::error("zu_menu error: Sprite {} DNE. Did you add the sprite sheet to the list?", name);
  }
  return found;
}

void zu_menu::switch_menu(zu_menu_state state) {
  // The top bar's buttons leave the settings as surely as the back button does.
  if (menu_state == zu_menu_state::main_menu_settings) {
    zu::core->save->save_core_data();
  }
  prev_menu_state = menu_state;
  menu_state = state;
  // Everything goes dark first, because the old page may hold parts that the new one does not. The
  // background and the bar are hidden here too, so they must be turned on after it.
  turn_off_menus();
  background->set_active(true);
  top_bar->set_active(true);
  top_bar_enable_logo();
  update_top_bar();
  // The menus' music plays at the garage's level: a menu is no quieter a place than the garage.
  zu::core->audio->snapshot("normal", 0);
  // `operator[]` adds an empty entry for a state that has no parts, so such a page lights nothing
  // of its own.
  for (scene_object* part : pages[state]) {
    part->set_active(true);
  }
  // Runs last, because `loot` turns off the background and the bar that were turned on above.
  set_up(state);
}

void zu_menu::open(zu_menu_state state) {
  ui_hud::instance->zu_menu();
  switch_menu(state);
}

void zu_menu::toggle(std::string_view type) {
  struct page_button {
    std::string_view type;
    zu_menu_state page;
    // Home and settings are the way out of the customisation editor, which must put itself away.
    bool leaves_customising;
  };
  static constexpr std::array page_buttons{
      page_button{"home", zu_menu_state::main_menu_home, true},
      page_button{"settings", zu_menu_state::main_menu_settings, true},
      page_button{"store", zu_menu_state::main_menu_store, false},
      page_button{"journal", zu_menu_state::main_menu_journal, false},
      page_button{"multiplayer", zu_menu_state::main_menu_multiplayer, false},
      page_button{"achievements", zu_menu_state::main_menu_achievements, false},
      page_button{"chests", zu_menu_state::purchase_chest, false},
      page_button{"earn_gold", zu_menu_state::purchase_earn, false},
      page_button{"blue_chip", zu_menu_state::purchase_blue_chip, false},
  };
  // The table is searched by its `type` field. The promotion and the links are not pages, so they
  // are left to the branches below.
  if (const auto* button = std::ranges::find(page_buttons, type, &page_button::type);
      button != page_buttons.end()) {
    if (button->leaves_customising) {
      EVENT_turn_off_custom_menu.raise();
    }
    open(button->page);
  } else if (type == "promotion") {
    promotion_toggle();
  } else if (type == "facebook") {
    zu::core->mobile->facebook_app();
  } else if (type == "group") {
    zu::core->mobile->facebook_group();
  }
}

void zu_menu::set_up(zu_menu_state state) {
  switch (state) {
    case zu_menu_state::loot:
      background->set_active(false);
      top_bar->set_active(false);
      zu::core->camera->set_blend(blend_type::instant);
      zu::core->audio->snapshot("normal", 0);
      zu::core->weather->set_weather("loot");
      zu::core->camera->vignette(vignette_strong);
      break;
    case zu_menu_state::main_menu_home:
      load_tip();
      break;
    case zu_menu_state::main_menu_journal:
      journal->load_metadata();
      break;
    case zu_menu_state::main_menu_achievements:
      achievements->load_buttons();
      achievements->load_tiles();
      break;
    case zu_menu_state::main_menu_settings:
      zu::core->settings->update_all();
      break;
    // The earn page loads its offers, then shares the green bar with the three states below.
    // `turn_off_menus` clears the green on every switch, so no other page inherits it.
    case zu_menu_state::purchase_earn:
      promotion_load();
      [[fallthrough]];
    case zu_menu_state::main_menu_store:
    case zu_menu_state::purchase_chest:
    case zu_menu_state::purchase_blue_chip:
      top_bar_bg_green->set_active(true);
      break;
    case zu_menu_state::leaderboard:
      leaderboard->switch_menu(MENU_STATE_LEADERBOARD::MAIN_SELF,
                               KVR_STATISTIC::TEST_PLAYER_DRAG_TIME);
      break;
    case zu_menu_state::main_menu_multiplayer:
    case zu_menu_state::main_menu_help_menu:
      break;
  }
}

void zu_menu::back() {
  if (menu_state == zu_menu_state::leaderboard) {
    switch_menu(zu_menu_state::main_menu_home);
    return;
  }
  // This way out raises an event instead of calling `switch_menu`, so the settings are saved here
  // as well.
  if (menu_state == zu_menu_state::main_menu_settings) {
    zu::core->save->save_core_data();
  }
  EVENT_return_to_game.raise();
}

void zu_menu::turn_off_menus() {
  top_bar->set_active(false);
  // The bar itself is hidden by now; this only resets the button, so that it is there when the bar
  // is next shown.
  top_bar_button_back->set_active(true);
  top_bar_bg_green->set_active(false);
  background->set_active(false);
  for (const auto& [state, parts] : pages) {
    for (scene_object* part : parts) {
      part->set_active(false);
    }
  }
  // The customisation editor is a scene panel, but a 2D page must never open over it.
  if (zu::core->custom != nullptr && zu::core->custom->editor != nullptr) {
    zu::core->custom->editor->object().set_active(false);
  }
}

void zu_menu::load_tip() {
  tip->set_text(engine::random().pick(tips));
}

void zu_menu::update_top_bar() {
  const zu_save& save = *zu::core->save;
  // Flushed before the reading. `save` is a reference, so whatever the flush writes there is in
  // the labels below.
  flush_exp();
  top_bar_cash->set_text(engine::format_grouped(save.cash));
  top_bar_gold->set_text(engine::format_grouped(save.gold));
  top_bar_blue_chip->set_text(engine::format_grouped(save.blue_chips));
  top_bar_rp->set_text(engine::format_grouped(save.rp));
  purchase_claim_chests->set_active(save.chest_basic_count > 0);
}

void zu_menu::update_class(std::string_view star_sprite, std::string boat_class,
                           std::string title) {
  top_bar_star->set_sprite(get_sprite(star_sprite));
  top_bar_class->set_text(std::move(boat_class));
  top_bar_title->set_text(std::move(title));
}

// Unlike the left and right logos, the centre one also hides `top_bar_info`. None of these methods
// turns that on again, so whoever wants it back must do so.
void zu_menu::top_bar_enable_logo() {
  show_logo(top_bar_logo);
  top_bar_info->set_active(false);
}

void zu_menu::top_bar_enable_logo_left() {
  show_logo(top_bar_logo_left);
}

void zu_menu::top_bar_enable_logo_right() {
  show_logo(top_bar_logo_right);
}

void zu_menu::top_bar_disable_logos() {
  show_logo(nullptr);
  top_bar_info->set_active(false);
}

// At most one logo is lit: each is compared with the wanted pointer, and null matches none of
// them, which puts out all three.
void zu_menu::show_logo(scene_object* logo) {
  for (scene_object* each : {top_bar_logo, top_bar_logo_left, top_bar_logo_right}) {
    each->set_active(each == logo);
  }
}

// The credit is saved before the display changes. `update_top_bar` also flushes the experience, so
// the bars are updated after that flush.
void zu_menu::add_exp(int value) {
  exp_meter->credit(value);
  zu::core->save->save_core_data();
  update_top_bar();
  exp_meter->update_exp_bars();
}

void zu_menu::flush_exp() {
  exp_meter->flush();
}

int zu_menu::get_exp_formula(int level) const {
  return exp_meter->tables.boat_level_cost(level);
}

// Runs whenever the earn page is set up, and again after a rating has raised `promotion_index`.
void zu_menu::promotion_load() {
  purchase_earn_gold->load_metadata();
}

void zu_menu::promotion_toggle() {
  purchase_earn_gold->toggle_offer();
}

void zu_menu::toggle_app_promotion(std::string_view app_name) {
  purchase_earn_gold->toggle_app(app_name);
}

}  // namespace kelvara
