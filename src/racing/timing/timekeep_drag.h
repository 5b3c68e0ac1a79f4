#pragma once

#include <bitset>

#include "framework/prelude.h"
#include "racing/time_block.h"
#include "racing/timing/computer_run.h"

namespace kelvara {

class boat;

/// Runs one boat's side of a race: staging, the countdown, the beams and the finish. For the
/// computer's boat it also does the driving.
class timekeep_drag : public component {
 public:
  /// The slower dial-in of a bracket race starts first, by the difference.
  static float countdown_for(race_mode mode, float own_dial_in, float other_dial_in);

  /// Clears the last run and sets up a new one in that role.
  void load_metadata(kelvara::drag_player_type type);
  void Reset();
  /// Needs both boats' dial-ins.
  void calculate_countdown_time();

  // A beam of the other lane is ignored, and so is one that was crossed before.
  void register_ready(direction lane);
  void register_time(timestamp_type beam, direction lane);

  void start_countdown();
  void force_stop();
  /// A wave slaps the hull.
  void chop();

  /// Sends the computer's boat to its stage beam.
  void ai_start();
  /// Miles per hour.
  float get_AI_speed() const;

  bool is_player_kind() const;

  kelvara::boat* boat = nullptr;
  kelvara::drag_player_type drag_player_type = kelvara::drag_player_type::player;
  kelvara::result_type result_type = kelvara::result_type::round_bonus;
  kelvara::time_block time_block;
  bool ready_phase = false;
  bool race_finished = false;
  /// The other player's own record of their run has arrived: it stands, whatever this game's beams
  /// see of their boat.
  bool published_run_taken = false;
  /// Seconds to this lane's green; below zero, the time since.
  float countdown_time = 0;
  float race_time = 0;
  float max_speed = 0;  ///< Miles per hour.
  /// This run's engine fails above `explode_rpm`.
  bool explode_engine = false;
  int explode_rpm = 0;
  computer_run ai_run;

 private:
  void load_player_run();
  void latch_dial_in();
  void stage_player();
  routine positioning_routine();
  routine countdown_routine();
  routine race_routine();
  void step_player_run();
  void count_race_limit();
  void cross_start_line();
  void finish_race();
  void judge_player_finish();

  void generate_ai_parameters();
  routine approach_routine();
  routine ai_race_routine();
  void ai_stop_boat();

  std::bitset<6> beams_crossed_;  // by `timestamp_type`
  float dq_time_ = 0;
  float chop_time_ = 0;
  float chop_time_delta_ = 0;
  float chop_force_ = 0;
  engine::curve ai_curve_velocity_;
  float ai_velocity_ = 0;

  routine_handle clock_;  // the countdown, then the run
  routine_handle positioning_;
  routine_handle driving_;
};

}  // namespace kelvara
