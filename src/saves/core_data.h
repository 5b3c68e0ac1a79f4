#pragma once

#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "simulation/cockpit/steering_mode.h"

namespace kelvara {

/// The part of the day that races are run in.
enum class tod_mode { dynamic, morning, noon, evening, night };

/// Everything that is kept about the player, boats aside.
struct core_data {
  // Career.
  std::string username;
  bool starting_boat_loaded = false;
  bool tutorial_played = false;
  int level = 0;
  int skill_points = 0;
  int exp = 0;
  int heat_level = 0;
  int heat_points = 0;
  /// The next boat bought takes this as its sale index.
  int sale_count = 0;

  // Wallet. Players know gold as gems.
  int cash = 0;
  int gold = 0;
  int blue_chips = 0;
  int rp = 0;
  int network_rp = 0;

  // Chests and bonuses.
  int chest_basic_count = 0;
  int chest_pro_count = 0;
  int chest_elite_count = 0;
  bool timed_basic_chest_primed = false;
  bool timed_free_dyno_primed = false;
  engine::date_time basic_chest_time_stamp;
  engine::date_time pro_chest_time_stamp;
  int promotion_index = 0;
  /// Races left until the promotion panel shows.
  int ad_countdown = 0;
  bool facebook_liked = false;
  bool promo_redeemed = false;
  bool app_promo_redeemed = false;

  // Settings.
  bool sound = false;
  bool signal = false;
  bool music = false;
  int quality_index = 0;
  int aa_index = 0;
  /// How far the shores are drawn: 0 is as far as the eye sees, each step nearer.
  int draw_distance_index = 0;
  kelvara::steering_mode steering_mode = steering_mode::touch_3D;
  kelvara::tod_mode tod_mode = tod_mode::dynamic;
  bool side_east = false;
  bool side_random = false;
  bool camera_realism = false;
  bool dogbox_mode_normal = false;
  bool pro_display_on = false;
  std::string jukebox_album;

  // Online.
  bool cloud_sync_enabled = false;
  engine::date_time timestamp_cloud;
  /// The owners of the boat-show entries voted for this period.
  std::vector<std::string> boat_contest_playfab_ids;
  engine::date_time boat_contest_reset_timestamp;

  // A round paid for. Its entry fee is kept here, in the save that takes it, until the save of
  // its result clears it: a game that closed in between gives the fee back at the next start.
  int unsettled_entry_fee = 0;
  /// The `payout_type` that fee was paid in.
  int unsettled_entry_currency = 0;
  /// A result that could not be saved when it was raced landed with a later save.
  bool settlement_saved_late = false;
  /// The entry fee of an event with rounds still to come, kept beside the event's own file so that
  /// it comes back should that file be lost; 0 when none runs.
  int running_event_fee = 0;
  /// The `payout_type` of that fee.
  int running_event_currency = 0;

  // The save itself.
  bool defaults_loaded = false;
  bool legacy_save_recovered = false;
  float version_number = 0;
  engine::date_time timestamp_last_login;
};

}  // namespace kelvara
