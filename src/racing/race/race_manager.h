#pragma once

#include <map>
#include <string>

#include "framework/singleton.h"
#include "racing/events/race_career.h"
#include "racing/race/match_link.h"
#include "racing/timing/computer_run.h"

namespace kelvara::engine {
class audio_source;
class virtual_camera;
}  // namespace kelvara::engine

namespace kelvara {

class avatar;
class boat;
class level;
class race_track;
class splash_emitter;

/// Race control: puts the strip and two boats on a lake, starts the round and calls its end. What a
/// round means for the event is left to `race_career`.
class RaceManager : public singleton<RaceManager>, public race_career {
 public:
  void load_metadata();

  // Setting the scene.
  /// The lake alone, or with the last round's boats, as a backdrop for the event's panels.
  void show_venue();
  void load_location();
  void load_race();
  void unload_location();
  void display_warnings() const;
  bool has_rival() const { return !current_event->is_solo(); }
  const computer_tier& current_computer_tier() const;

  // Music.
  void load_music();
  void fade_music();
  void load_victory();

  // From the rope to the green.
  void start_prep_timer();
  void stop_prep() { prep_timer_.stop(); }
  void calculate_countdowns();
  void check_prep_ready();
  /// Raises the rope and frees the boats; the countdown itself follows.
  void start_countdown();
  void run_countdown();
  /// Nothing offline.
  void tell_match(match_flag flag);

  // The end of a round. Only the first ending counts.
  void check_race_end();
  /// Stops the player's run, and tells them the `reason`.
  void disqualify(result_type result, std::string_view reason);
  void out_of_bounds(const boat& strayed);
  void wipeout();
  void explode(boat& failed);
  void quit_race();
  /// The player leaves the race for the map. In a two-player race that costs the walk-out fine
  /// and leaves the match at once, so the other player hears of it now and takes the round.
  void walk_out();
  /// The other player has been disqualified.
  void force_win();
  /// The player is over the line and the race's time limit has run out before the computer's
  /// boat finished: it loses, and the round ends.
  void rival_out_of_time();
  void force_stop_race();
  /// Turns the finish camera to a rival who is still on the way.
  void check_rival_finish();
  void tutorial_restart_check();
  void reset_tutorial();

  void on_fixed_update() override;

  /// By name.
  std::map<std::string, level*, std::less<>> level_dictionary;
  kelvara::race_track* race_track = nullptr;
  boat* boat_player = nullptr;
  boat* boat_rival = nullptr;
  avatar* avatar_player = nullptr;
  avatar* avatar_rival = nullptr;
  splash_emitter* splash_player = nullptr;
  splash_emitter* splash_rival = nullptr;
  /// Shows the player's boat behind the results.
  engine::virtual_camera* vcam_results = nullptr;
  engine::audio_source* audio_music = nullptr;
  /// Must be set while `networked` is.
  match_link* match = nullptr;

  /// Seconds allowed to reach the rope, and from the green to the finish.
  float prep_timeout_time = 0;
  float maximum_race_time = 0;
  kelvara::computer_tiers computer_tiers;

  bool race_started = false;  ///< The boats are on the water.
  bool race_ended = false;
  bool network_race_ended = false;

 private:
  bool lay_strip();
  void load_player_boat(direction lane);
  void load_rival_boat(direction lane);
  void launch_boat(boat& launched, splash_emitter& wake, avatar& rider, direction lane);
  void load_weather();
  void load_cameras();

  void play_music(std::string_view name, float from_seconds);
  routine fade_routine();

  routine prep_routine();
  routine staging_routine();

  bool player_is_racing() const;
  void end_race();
  void count_speed_achievements() const;
  routine end_routine();

  level* shown_level_ = nullptr;
  routine_handle prep_timer_;
  routine_handle staging_;
  routine_handle ending_;
  routine_handle fading_;
};

}  // namespace kelvara
