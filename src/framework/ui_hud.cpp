/*
 * Switches between the game's menus and keeps the way back from each. switch_menu records the
 * previous state, turns all panels off and sets up the new one, while zu_menu opens the main menu
 * over the game with its own record, which return_to_game uses. Leaving a race goes through a
 * yes/no question, and the daily bonus check works from a time stamp in the save.
 */
#include "framework/ui_hud.h"

#include "boat_model/boat_profile.h"
#include "engine/core/calendar.h"
#include "engine/render/camera.h"
#include "framework/camera/zu_camera.h"
#include "framework/game_manager.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/messages/overlay.h"
#include "framework/sound/zu_audio.h"
#include "framework/widgets/springy.h"
#include "framework/zu.h"
#include "garage/current_boat.h"
#include "garage/prep/engine_stand.h"
#include "garage/prep/menu_prep.h"
#include "garage/prep/prep.h"
#include "racing/events/race_career.h"
#include "racing/race/race_manager.h"
#include "saves/zu_save.h"

namespace kelvara {
namespace {

constexpr double daily_bonus_hours = 18;

}  // namespace

void ui_hud::on_create() {
  menu_prep->load_metadata();
}

void ui_hud::switch_menu(kelvara::menu_state state, bool sound) {
  // Opening the main menu twice would otherwise record it as its own previous state.
  if (state == menu_state::zu_menu && menu_state == menu_state::zu_menu) {
    return;
  }
  prev_menu_state = menu_state;
  menu_state = state;
  // Has to come before set_up, or it would switch off panels that set_up had just turned on.
  turn_off_menus();
  if (sound) {
    zu::core->audio->Play("fx_toggle");
  }
  set_up(state);
}

void ui_hud::switch_menu(std::string_view name) {
  using enum kelvara::menu_state;
  const kelvara::menu_state state = menu_state_named(name);
  if (state == prep_boat_category_customize || state == prep_boat_category_upgrade) {
    // The side of 1 pushes along the camera's right; toggle_cancel_customize pushes the other way
    // with -1.
    wobble(stand::boat, 1);
  } else if (state == prep_boat_category_engine_block || state == prep_boat_category_engine_head) {
    wobble(stand::engine, 1);
  }
  switch_menu(state, true);
}

void ui_hud::turn_off_menus() {
  for (scene_object* panel : panels) {
    panel->set_active(false);
  }
  // The main menu and its top bar live outside panels, so they are reset separately: logos off,
  // home and setting buttons back on.
  kelvara::zu_menu& menu = *zu::core->menu;
  menu.turn_off_menus();
  menu.top_bar_disable_logos();
  menu.top_bar_home_button->set_active(true);
  menu.top_bar_setting_button->set_active(true);
  menu.overlay->set_overlay_bottom();
}

void ui_hud::update_top_bar_info() {
  kelvara::zu_menu& menu = *zu::core->menu;
  const boat_profile& boat = current_profile();
  // An empty profile hides the info, and its star, class and name are not read.
  menu.top_bar_info->set_active(!boat.is_empty);
  if (!boat.is_empty) {
    menu.update_class(boat.get_star(), boat.get_classification(), boat.get_name());
  }
}

void ui_hud::zu_menu() {
  if (menu_state == menu_state::zu_menu) {
    return;
  }
  // Both records must be taken before menu_state is overwritten. The guard above protects them
  // too: a second call would store the main menu as the state to return to.
  prev_menu_state_zu_menu = menu_state;
  GameManager::instance->menu_state_buffer = menu_state;
  menu_state = menu_state::zu_menu;
  GameManager::instance->switch_state(game_state::menu);
  turn_off_menus();
}

void ui_hud::return_to_game() {
  // Reopening part selection must not make it its own way back.
  const kelvara::menu_state part_selection_origin = prep_menu_state;
  // The game state goes back first, then the menu that was open when zu_menu was called.
  GameManager::instance->switch_state(GameManager::instance->prev_game_state);
  switch_menu(prev_menu_state_zu_menu, true);
  prep_menu_state = part_selection_origin;
}

namespace {

std::string quit_race_question() {
  // RaceManager may be absent here, in which case the question is the one for a race without a
  // network.
  const bool networked = RaceManager::instance != nullptr && RaceManager::instance->networked;
  const char* loss =
      networked ? "You will be penalized for leaving the match.." : "All progress will be lost.";
  return fmt::format("Are you sure you want to quit the race? {}", loss);
}

}  // namespace

void ui_hud::stripe_quit_race() {
  // Nothing is left yet on yes; the event is raised and its listeners do the rest. The callback
  // holds this, so the hud has to outlive the question.
  zu::core->menu->info_stripe->send_yes_no("icon_circle_x", quit_race_question(),
                                           [this] { EVENT_toggle_race_quit.raise(); });
}

bool ui_hud::menu_over_event() const {
  const GameManager& game = *GameManager::instance;
  // True only while the menu lies directly over race preparation, judged by the game state just
  // before it.
  return game.game_state == game_state::menu && game.prev_game_state == game_state::race_prep;
}

void ui_hud::leave_event_then(std::function<void()> next) {
  // Outside an event next runs at once, before this method returns. Inside one it runs only after
  // a yes, once the race and the event have been left, and a no drops it.
  if (!menu_over_event()) {
    next();
    return;
  }
  // The same question as the event's own back button, and on yes the same way out of the event.
  zu::core->menu->info_stripe->send_yes_no("icon_circle_x", quit_race_question(),
                                           [next = std::move(next)] {
                                             RaceManager::instance->walk_out();
                                             race_career::current->leave_event();
                                             next();
                                           });
}

void ui_hud::toggle_cancel_customize() {
  // Shows a clone, so that the studio does not work on the current profile itself.
  GameManager::instance->prep->show(current_profile().clone());
  switch_menu(menu_state::prep_boat, false);
  wobble(stand::boat, -1);
}

void ui_hud::check_daily_bonuses() {
  zu_save& save = *zu::core->save;
  const engine::date_time now = engine::now();
  // A time stamped while the clock ran ahead counts from now, not from a day that has not come.
  if (save.basic_chest_time_stamp > now) {
    // The elapsed time is then zero, so the check below returns and a full wait begins.
    save.basic_chest_time_stamp = now;
    save.save_core_data();
  }
  // A bonus given at 20:00 is due again at 14:00 the next day, and exactly 18 hours is enough.
  if (now.seconds_since(save.basic_chest_time_stamp) <
      daily_bonus_hours * engine::seconds_per_hour) {
    return;
  }
  // These are flags, not counts, and the stamp moves to now, so several days away still give one
  // chest and one dyno.
  save.timed_basic_chest_primed = true;
  save.timed_free_dyno_primed = true;
  save.basic_chest_time_stamp = now;
  save.save_core_data();
  zu::core->menu->info_stripe->send_message(
      "[BONUS]: A FREE DAILY CHEST AND DYNO ARE NOW AVAILABLE!");
}

void ui_hud::wobble(stand which, float side) {
  prep& studio = *GameManager::instance->prep;
  Springy* spring = which == stand::boat ? studio.wobble_base : studio.engine_stand->wobble_engine;
  // The direction is taken from the camera, so the push is sideways on screen wherever the camera
  // stands.
  spring->impulse_direction(zu::core->camera->root->object().right() * side, 1);
}

}  // namespace kelvara
