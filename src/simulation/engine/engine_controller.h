#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/curve.h"
#include "framework/prelude.h"
#include "simulation/engine/transmission.h"

namespace kelvara::engine {
class audio_source;
class material;
class particle_system;
}  // namespace kelvara::engine

namespace kelvara {

class boat;
class boat_profile;
class engine_model;
class splash_emitter;
enum class machine_part_type;

/// How one looping engine sound rises with the revs.
struct sound_profile {
  float base_pitch = 1;
  float base_volume = 0;
  float range_pitch = 0;
  float range_volume = 0;
};

/// A boat's engine and gearbox: each fixed step it turns the throttle into revs and thrust, and the
/// revs into sound and motion. `add_engine_controller` (scenes/boats) builds a wired one.
class engine_controller : public component {
 public:
  static constexpr float idle_rpm = 800;
  /// Below this health an engine smokes and will not rev.
  static constexpr float damaged_health = 0.4f;

  kelvara::boat* boat = nullptr;  ///< None on the dyno stand.
  engine_model* engine = nullptr;
  kelvara::splash_emitter* splash_emitter = nullptr;

  bool dyno_mode = false;     ///< Only sounds and effects; the dyno writes `rpm` and `throttle`.
  bool preview_mode = false;  ///< Only the propellers, turning slowly.
  bool ai_mode = false;       ///< Everything but the forces.

  /// Prepares for the boat's own engine and build, and leaves the dyno and preview modes.
  void load_metadata();
  void load_metadata(const boat_profile& profile);
  void on_fixed_update() override;

  // Engine and thrust.
  bool engine_on = false;
  bool input_enabled = false;
  bool nos_activated = false;
  float throttle = 0;
  float rpm = 0;
  float rpm_max = 0;
  float rpm_limiter = 0;     ///< 0 for none.
  float rpm_launch = 0;      ///< The limit in neutral; 0 for none.
  float base_max_speed = 0;  ///< Miles per hour, after wear.
  float thrust = 0;          ///< Newtons.
  vec3 wind_drag;            ///< A world force, felt while driving ahead.
  bool submerged = false;
  scene_object* submersion_point = nullptr;
  scene_object* chop_point = nullptr;
  scene_object* water_plane = nullptr;  ///< With none the propeller always bites.

  void start_engine();
  void stop_engine();
  void enable_input();
  void disable_input();
  /// Ignored while input is disabled.
  void set_throttle(float value);
  void update_submerged();

  // Gearbox.
  kelvara::transmission_type transmission_type = transmission_type::direct;
  transmission_gear gear = transmission_gear::N;
  std::array<float, most_forward_gears + 1> gear_ratio{};  ///< By gear number; neutral's is 0.
  float current_gear_ratio = 0;

  void switch_transmission(kelvara::transmission_type type);
  void reset_transmission();
  /// At once and without a sound.
  void set_gear(transmission_gear engaged);
  /// These two tell whether the gear changed.
  bool toggle_up();
  bool toggle_down();

  // Sounds.
  scene_object* audio_controller = nullptr;  ///< Holds the five loops; active while running.
  engine::audio_source* audio_engine = nullptr;
  engine::audio_source* audio_gearbox = nullptr;
  engine::audio_source* audio_turbo = nullptr;
  engine::audio_source* audio_nos = nullptr;
  engine::audio_source* audio_supercharger = nullptr;
  engine::audio_source* audio_horn = nullptr;
  engine::audio_source* audio_engine_start = nullptr;
  sound_profile sound_engine;
  sound_profile sound_gearbox;
  sound_profile sound_turbo;
  sound_profile sound_nos;
  sound_profile sound_supercharger;
  float base_sound_modifier = 1;

  void update_sound();

  // Moving and glowing parts.
  color glow_color;
  bool update_propellers = true;

  void update_props();
  void update_engine_animation();
  /// Forgets the engine's models, which are going back to their pools.
  void release_models();

  // Failures and jolts.
  engine::particle_system* ps_shockwave = nullptr;
  engine::particle_system* ps_flash = nullptr;
  engine::particle_system* ps_fire = nullptr;
  engine::particle_system* ps_smoke = nullptr;
  engine::particle_system* ps_smoke_explosion = nullptr;
  engine::particle_system* ps_splash_explosion = nullptr;
  scene_object* impulse_pt = nullptr;

  void explode();
  void wipeout();
  /// A wave slaps the hull, if the boat is fast and in the water.
  void chop(float power);
  void toggle_horn();
  /// The dip of a floating boat that has just been worked on.
  void random_impulse();

 private:
  void load_limits(const boat_profile& profile);
  void load_gear_ratios(const boat_profile& profile);
  void load_sounds(const boat_profile& profile);
  void clear_effects();
  void load_effects(const boat_profile& profile);
  void load_failure_effects(const boat_profile& profile);
  void add_glow(machine_part_type type);
  void add_twin_turbos();
  void add_turbo(machine_part_type type);

  bool shift(int gears, float change_pitch, float throttle_pitch);
  void update_rpm();
  void update_thrust();
  void push_boat();
  void show_running();
  void jolt(vec3 impulse, const scene_object& at);
  routine explode_routine();

  float spin_velocity_ = 0;

  // These point into the engine's part models, from one `load_metadata` to the next.
  std::vector<std::shared_ptr<engine::material>> materials_glow_;
  std::vector<scene_object*> fans_;
  scene_object* ram_head_ = nullptr;
  bool update_exhaust_ = false;
  float current_modifier_glow_ = 0;
  float current_modifier_fan_ = 0;
  float current_modifier_ram_ = 0;
};

}  // namespace kelvara
