#pragma once

#include "framework/prelude.h"

namespace kelvara::engine {
class audio_source;
class particle_system;
class ribbon_trail;
class v_wake;
class waterline_foam;
}  // namespace kelvara::engine

namespace kelvara {

class boat;
class hull;

/// A racing boat's wake. It rides level at the stern, facing astern, and turns the boat's speed
/// into foam, the two crests of its wake, the rooster tail while the drive pushes, side spray and
/// the sound of rushing water.
class splash_emitter : public component {
 public:
  float position = 0;  ///< The height in the world at which it rides.
  boat* parent_boat = nullptr;

  engine::ribbon_trail* wake_ribbon = nullptr;
  engine::v_wake* v_wake = nullptr;
  engine::waterline_foam* waterline = nullptr;
  engine::particle_system* ps_foam_trail = nullptr;
  engine::particle_system* ps_spray_left = nullptr;
  engine::particle_system* ps_spray_right = nullptr;
  engine::particle_system* ps_spray_back = nullptr;
  engine::particle_system* ps_horn = nullptr;
  engine::particle_system* ps_explode = nullptr;
  engine::audio_source* loop_wake = nullptr;

  // Mounts for the race cameras, by the boat's lane.
  scene_object* cam_dynamic_east = nullptr;
  scene_object* cam_dynamic_west = nullptr;
  scene_object* cam_rival_east = nullptr;
  scene_object* cam_rival_west = nullptr;

  float speed = 0;              ///< Miles per hour.
  bool speed_override = false;  ///< Somebody else writes `speed`.

  void load_boat(boat& followed);
  void turn_on();
  void turn_off();
  void horn();

  void on_update() override;

 private:
  void follow_stern();
  void spray_astern(bool driving);
  void spray_abeam();
  void spread_wake();
  void hug_hull();
  void dry_up();
  routine foam_trail_delay();

  /// The hull whose outline the waterline's foam was measured on, and that outline in its own
  /// space: the middle of its transom, its length and its beam.
  const hull* measured_ = nullptr;
  vec3 transom_;
  float hull_length_ = 0;
  float hull_beam_ = 0;
};

}  // namespace kelvara
