#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/ui/fwd.h"
#include "framework/prelude.h"

namespace kelvara {

class achievements;
class earn_page;
class exp_meter;
class info_stripe;
class journal;
class loot_scene;
class menu_leaderboard;
class overlay;
class touchbox;

enum class zu_menu_state {
  loot = 0,
  main_menu_home = 1,
  main_menu_store = 2,
  main_menu_journal = 3,
  main_menu_multiplayer = 4,
  main_menu_achievements = 5,
  main_menu_settings = 6,
  main_menu_help_menu = 7,
  purchase_chest = 10,
  purchase_earn = 12,
  purchase_blue_chip = 13,
  leaderboard = 14,
};

/// The 2D menu: its full-screen pages, the top bar that the scene's panels share, and the two
/// channels for messages.
class zu_menu : public component {
 public:
  void load_metadata();

  /// Logs an unknown name and gives null.
  const engine::ui::sprite* get_sprite(std::string_view name) const;

  void switch_menu(zu_menu_state state);
  /// What a button calls: leaves the scene if need be, then shows the page.
  void open(zu_menu_state state);
  /// The top bar's and the main menu's buttons by name: "home", "settings", "store", "journal",
  /// "multiplayer", "achievements", "chests", "earn_gold", "blue_chip", "promotion", "facebook"
  /// and "group". Any other name does nothing.
  void toggle(std::string_view type);
  void back();
  void turn_off_menus();
  void load_tip();

  // The top bar.
  void update_top_bar();
  void update_class(std::string_view star_sprite, std::string boat_class, std::string title);
  /// The centre logo takes the place of the boat's information.
  void top_bar_enable_logo();
  void top_bar_enable_logo_left();
  void top_bar_enable_logo_right();
  void top_bar_disable_logos();

  // The page for earning gems.
  void promotion_load();
  void promotion_toggle();
  void toggle_app_promotion(std::string_view app_name);

  // The player's experience.
  /// Gives three times `value` and saves it; the bars then fill.
  void add_exp(int value);
  void flush_exp();
  /// What a boat's next level costs.
  int get_exp_formula(int level) const;

  zu_menu_state menu_state = zu_menu_state::loot;
  zu_menu_state prev_menu_state = zu_menu_state::loot;

  /// The objects that each page shows. A page's builder adds its own.
  std::map<zu_menu_state, std::vector<scene_object*>> pages;

  kelvara::info_stripe* info_stripe = nullptr;
  kelvara::overlay* overlay = nullptr;
  kelvara::exp_meter* exp_meter = nullptr;
  kelvara::achievements* achievements = nullptr;
  kelvara::journal* journal = nullptr;
  kelvara::loot_scene* loot_scene = nullptr;
  menu_leaderboard* leaderboard = nullptr;
  earn_page* purchase_earn_gold = nullptr;
  kelvara::touchbox* touchbox = nullptr;
  scene_object* touchbox_pan = nullptr;
  scene_object* background = nullptr;
  /// Shown while the player holds basic chests.
  scene_object* purchase_claim_chests = nullptr;
  engine::ui::label* tip = nullptr;
  std::vector<std::string> tips;

  scene_object* top_bar = nullptr;
  scene_object* top_bar_button_back = nullptr;
  scene_object* top_bar_home_button = nullptr;
  scene_object* top_bar_setting_button = nullptr;
  scene_object* top_bar_bg_green = nullptr;
  scene_object* top_bar_logo = nullptr;
  scene_object* top_bar_logo_left = nullptr;
  scene_object* top_bar_logo_right = nullptr;
  scene_object* top_bar_info = nullptr;
  engine::ui::image* top_bar_star = nullptr;
  engine::ui::label* top_bar_class = nullptr;
  engine::ui::label* top_bar_title = nullptr;
  engine::ui::label* top_bar_cash = nullptr;
  engine::ui::label* top_bar_gold = nullptr;
  engine::ui::label* top_bar_blue_chip = nullptr;
  engine::ui::label* top_bar_rp = nullptr;

  /// Raised before a button opens a page, so that the scene can put away what it was doing.
  event<> EVENT_turn_off_custom_menu;
  event<> EVENT_return_to_game;
  /// The home page's buttons: to the garage, to a quick race, and to the tutorial.
  event<> EVENT_main_menu_primary;
  event<> EVENT_main_menu_secondary;
  event<> EVENT_main_menu_help;

 private:
  void set_up(zu_menu_state state);
  void show_logo(scene_object* logo);
};

}  // namespace kelvara
