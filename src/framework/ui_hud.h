#pragma once

#include <functional>
#include <vector>

#include "framework/menu_state.h"
#include "framework/singleton.h"

namespace kelvara {

class controls_boat;
class level_intro;
class menu_event;
class menu_garage;
class menu_jukebox;
class menu_license;
class menu_multiplayer;
class menu_prep;
class menu_quick_repair;
class menu_repair;
class menu_showroom;
class menu_world_map;

/// Decides which panels lie over the 3D scene. It keeps no history: "back" is a fixed step from
/// each state.
class ui_hud : public singleton<ui_hud> {
 public:
  void switch_menu(kelvara::menu_state state, bool sound);
  /// What a button calls: with sound, and a nudge to the prep bay for the category pages.
  void switch_menu(std::string_view name);
  void back();
  void turn_off_menus();
  /// Shows the current boat's class and name in the top bar, if there is a boat.
  void update_top_bar_info();

  /// Leaves the scene for the 2D menu, whose page the caller then picks; and comes back.
  void zu_menu();
  void return_to_game();

  void stripe_quit_race();
  /// Whether the 2D menu lies over an event between its rounds.
  bool menu_over_event() const;
  /// Runs `next`, which starts something else; over an event between its rounds, only once the
  /// player has agreed to quit it, as the event's back button asks.
  void leave_event_then(std::function<void()> next);
  void toggle_cancel_customize();
  void check_daily_bonuses();

  kelvara::menu_state menu_state = menu_state::none;
  kelvara::menu_state prev_menu_state = menu_state::none;
  /// What the 2D menu returns to.
  kelvara::menu_state prev_menu_state_zu_menu = menu_state::none;
  /// What part selection returns to.
  kelvara::menu_state prep_menu_state = menu_state::none;

  /// Every object that a switch hides; each panel's builder adds its own.
  std::vector<scene_object*> panels;

  kelvara::menu_garage* menu_garage = nullptr;
  kelvara::menu_repair* menu_repair = nullptr;
  kelvara::menu_jukebox* menu_jukebox = nullptr;
  kelvara::menu_world_map* menu_world_map = nullptr;
  kelvara::menu_event* menu_event = nullptr;
  kelvara::menu_showroom* menu_showroom = nullptr;
  kelvara::controls_boat* controls_boat = nullptr;
  kelvara::level_intro* level_intro = nullptr;
  kelvara::menu_prep* menu_prep = nullptr;
  kelvara::menu_quick_repair* menu_quick_repair = nullptr;
  kelvara::menu_license* menu_license = nullptr;
  kelvara::menu_multiplayer* menu_multiplayer = nullptr;

  event<> EVENT_toggle_race_quit;
  event<> EVENT_toggle_confirm_customization;
  event<> EVENT_toggle_cancel_customization;

  enum class stand { boat, engine };
  /// Rocks a stand of the studio to the camera's right (1) or left (-1).
  static void wobble(stand which, float side);

  void on_create() override;

 private:
  void set_up(kelvara::menu_state state);
  void set_up_prep(kelvara::menu_state state);
  void back_from_prep();
  void end_part_preview();
  void leave_customize();
};

}  // namespace kelvara
