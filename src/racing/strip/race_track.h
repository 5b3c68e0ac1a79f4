#pragma once

#include <array>

#include "framework/prelude.h"
#include "racing/race_types.h"
#include "racing/strip/timer.h"

namespace kelvara::engine {
class animator;
class cloth;
class line_renderer;
class particle_system;
}  // namespace kelvara::engine

namespace kelvara {

class light_tree;
class wipeout_cam_rig;

/// The drag strip: everything on the water that belongs to a race. One serves every level.
class race_track : public component {
 public:
  struct lane_fittings {
    light_tree* board = nullptr;
    light_tree* tree = nullptr;
    light_tree* hud_lights = nullptr;
    kelvara::timer timer;
    scene_object* spawnpoint = nullptr;
    scene_object* race_sensor = nullptr;  ///< The stage beam.
    scene_object* vcam_prep = nullptr;

    std::array<light_tree*, 3> lights() const { return {board, tree, hud_lights}; }
  };

  /// What stands only for one length of race.
  struct finish_fittings {
    scene_object* buoy = nullptr;
    scene_object* sensor = nullptr;
    scene_object* warning = nullptr;
    scene_object* finish_cam = nullptr;
  };

  lane_fittings& lane(direction side) { return lanes_.at(static_cast<std::size_t>(side)); }
  finish_fittings& finish(race_length length) {
    return finishes_.at(static_cast<std::size_t>(length));
  }

  void Reset();
  void set_length(race_length length);
  void set_wind(float speed, float direction_degrees);
  void hide_prep_cameras();
  void hide_warnings();

  // The start lights and the timing board.
  void blink();
  void stop_blink();
  void update_countdown(float seconds_left);
  void go(direction side);
  void dq(direction side);
  void update_race(float seconds, direction side) { lane(side).timer.update(seconds); }
  void lock_timer(direction side) { lane(side).timer.locked = true; }

  /// The timing board, which stands where the level wants it.
  scene_object* timer = nullptr;
  /// The laser across the 0-ft beam: "idle", "loop" and "green".
  engine::animator* tutorial_warning = nullptr;
  /// "lowered" and "raise".
  engine::animator* rope_stand = nullptr;
  engine::line_renderer* rope_line = nullptr;
  scene_object* rope_start = nullptr;
  scene_object* rope_end = nullptr;
  kelvara::wipeout_cam_rig* wipeout_cam_rig = nullptr;
  kelvara::wipeout_cam_rig* finish_cam_rig = nullptr;
  engine::particle_system* ps_wind_trail = nullptr;
  engine::particle_system* ps_dollars = nullptr;
  engine::cloth* flag = nullptr;

  void on_update() override;

 private:
  std::array<lane_fittings, 2> lanes_;
  std::array<finish_fittings, 2> finishes_;
};

}  // namespace kelvara
