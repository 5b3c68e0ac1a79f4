#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/physics/rigid_body.h"
#include "framework/prelude.h"
#include "racing/race_types.h"
#include "simulation/boat/machine_part_group.h"

namespace kelvara::engine {
class ship_controller;
}
namespace kelvara::engine::ui {
class text_mesh;
}

namespace kelvara {

class avatar;
class boat_profile;
class boat_stream;
class cabin;
class engine_controller;
class engine_model;
class garage_spot;
class hull;
class propeller;
class propulsion;
class seat;
class timekeep_drag;
struct part;

inline constexpr float mph_per_metre_per_second = 2.23694f;

/// A boat in the scene: it assembles a profile from pooled models, and floats and drives it.
class boat : public component {
 public:
  bool is_player = true;
  float scale_factor = 1;
  kelvara::direction direction = direction::east;  ///< Its lane.
  /// Shared with its owner, so that wear and fuel land on the owned boat. Empty on a new boat.
  std::shared_ptr<boat_profile> profile;

  engine::rigid_body* rb = nullptr;
  engine::ship_controller* controller = nullptr;
  kelvara::engine_controller* engine_controller = nullptr;
  kelvara::timekeep_drag* timekeep_drag = nullptr;
  kelvara::garage_spot* garage_spot = nullptr;
  avatar* rider = nullptr;  ///< Set by `avatar::load`.

  // The models on show. Each is null while there is none; the B ones are for twin drives.
  kelvara::hull* hull = nullptr;
  kelvara::cabin* cabin = nullptr;
  seat* seat_A = nullptr;
  engine_model* engine_A = nullptr;
  engine_model* engine_B = nullptr;
  propulsion* propulsion_A = nullptr;
  propulsion* propulsion_B = nullptr;
  propeller* propeller_A = nullptr;
  propeller* propeller_B = nullptr;
  scene_object* engine_root = nullptr;  ///< The cabin's mount that suits the engine.
  shader_controller wing_controller;

  std::vector<machine_part_group> part_group_list;
  part_group_map part_group_dictionary;
  part_group_map buffer_part_group_dictionary;  ///< Holds a previewed drive.
  std::vector<const part*> buffer_part_list;

  // Assembly.
  void load_metadata();
  /// Shows `data`, or the present profile afresh. False when the boat cannot race: with no hull it
  /// stays empty, with no engine it stands without one. The rider, whatever hangs on the cabin's
  /// camera mount and the wind all outlast a reload.
  bool load_profile(std::shared_ptr<boat_profile> data = nullptr);
  void unload();
  /// An empty engine of the fitted configuration, or of the one with that title; null for none.
  engine_model* get_engine();
  engine_model* get_engine(std::string_view title);

  /// Binds the profile's paints and name to the models, and shows them.
  void load_materials();
  void load_tuning();
  void load_flag();

  // The shop's preview, which leaves the profile alone.
  void override_part(const part& previewed);
  void revert_parts();

  // Driving.
  bool lock_x = false;
  float x_lock_value = 0;

  void reset();
  /// A locked boat goes only where it is put.
  void lock_position();
  void unlock_position();
  void anchor_unlock();
  void set_x_lock();
  /// In miles per hour.
  float get_speed() const;
  void prime_nos();
  void activate_nos();
  void explode();

  // Another player's boat.
  boat_stream* photon = nullptr;
  bool networked = false;

  void NETWORK_hook();
  void NETWORK_unhook(bool transfer_physics);

  void on_fixed_update() override;

 private:
  struct drive_unit {
    propulsion* drive = nullptr;
    propeller* screw = nullptr;
  };
  using drive_pair = std::array<drive_unit, 2>;

  bool load_body();
  void load_fittings();
  void take_passengers_off();
  void put_passengers_back();

  drive_pair fitted_drives() const;
  drive_pair place_drives(const part_group_map& slots, const boat_profile& data);
  /// Puts the engines where these drives want them, and hands their propellers to the thrust.
  void connect_drives(const drive_pair& drives);
  void free_secondary_engine();
  void shape_drives(const drive_pair& drives);

  void load_nos(const part* fitted);
  void load_fuel(const part* fitted);
  void load_transmission(const part* fitted);
  void load_wing(const part* fitted);
  void load_horn(const part* fitted);

  /// Shows a part of a shop category; null shows that there is none.
  void show_fitting(std::string_view category, const part* shown);
  void preview_drive(const part& previewed);
  void revert_drive();

  std::vector<machine_part_group> buffer_groups_;
  std::vector<scene_object*> parked_cameras_;
  /// A profile may outlive its showing here, so it reaches the labels only through this.
  std::shared_ptr<std::vector<engine::ui::text_mesh*>> name_labels_;
};

}  // namespace kelvara
