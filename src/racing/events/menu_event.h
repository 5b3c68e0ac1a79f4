#pragma once

#include <vector>

#include "framework/prelude.h"
#include "racing/events/tile_sponsor.h"
#include "racing/events/timeslip.h"

namespace kelvara {

class exp_bar;
class tournament_board;

/// The panel between the map and the strip. It asks for the length, the mode and the sponsor, then
/// shows the board before each round and the timeslips after it.
class menu_event : public component {
 public:
  // The way in.
  void load_length();
  void toggle_length(race_length length);
  void toggle_type(race_mode mode);
  void toggle_sponsor(const sponsor_payout& priced);
  void toggle_dial_in();
  void toggle_race_info(race_mode mode);
  void toggle_race_package_info();

  // The board.
  void load_tournament_board();
  /// For an event taken up again at the start: its board is loaded when the panel next shows.
  void load_board_when_shown() { board_due_ = true; }
  void on_enable() override;
  void toggle_race();
  void toggle_return_to_map();

  // The results.
  void load_timeslip();
  /// Leaves the banner for the slips, and pays.
  void toggle_buffer();
  void toggle_display();
  void timeslip_toggle_continue();
  void toggle_app_promo();

  /// One of these is shown at a time.
  scene_object* group_length = nullptr;
  scene_object* group_type = nullptr;
  scene_object* group_sponsor = nullptr;
  scene_object* group_event = nullptr;
  scene_object* group_banner = nullptr;
  scene_object* group_timeslip = nullptr;
  scene_object* group_promo = nullptr;

  /// Each step names the event and its place.
  std::vector<ui::label*> venue_labels;
  std::vector<ui::label*> index_displays;
  std::vector<ui::label*> dial_in_displays;
  /// They cover the modes that a rival will not race.
  std::vector<scene_object*> mode_blockers;
  /// For the paid tiers, in order.
  std::vector<tile_sponsor> tile_sponsors;

  kelvara::tournament_board* tournament_board = nullptr;
  ui::image* event_icon = nullptr;
  ui::label* event_title = nullptr;
  ui::label* event_class = nullptr;
  ui::label* event_status = nullptr;
  prize_table prizes;
  scene_object* button_dial_in = nullptr;
  scene_object* group_event_index = nullptr;
  ui::button* button_go = nullptr;
  scene_object* button_return = nullptr;

  ui::label* text_smash = nullptr;
  ui::label* reward_result = nullptr;
  ui::label* reward_time = nullptr;
  scene_object* group_reward = nullptr;
  ui::label* reward_cash = nullptr;
  ui::label* reward_rp = nullptr;
  ui::button* button_display = nullptr;
  timeslip player_timeslip;
  timeslip rival_timeslip;

 private:
  void show_window(const scene_object* window);
  void load_type();
  void load_sponsor();
  void update_target_times();
  void announce_outcome();
  void update_toggle_display();
  void count_down_to_promo();
  routine rain_routine(int cash);

  bool promo_active = false;
  bool board_due_ = false;
  routine_handle rain_;
};

}  // namespace kelvara
