/*
 * Places drives and propellers on the hull, hands them engines and thrust, and applies the tuning
 * to them. `place_drives` serves fitted and previewed drives alike: the slots passed in say which
 * groups are filled, and the returned pair goes on to `connect_drives` and `shape_drives`. A
 * single drive takes the first place of the pair, and the second is filled for twins. Tuning comes
 * after placing, as it shapes the models that stand there.
 */
#include "boat_model/boat_profile.h"
#include "boat_model/machine/hull.h"
#include "boat_model/machine/propeller.h"
#include "boat_model/machine/propulsion.h"
#include "engine/physics/ship_controller.h"
#include "engine/render/mesh_renderer.h"
#include "simulation/boat/boat.h"
#include "simulation/engine/engine_controller.h"
#include "simulation/engine/engine_model.h"

namespace kelvara {
namespace {

// How far below the waterline the thrust acts, in metres. An inboard's shaft angle moves it.
constexpr float thrust_depth = 0.085f;
constexpr float inboard_thrust_depth_per_degree = 0.0085f;

using mounts = std::vector<scene_object*>;

// Twins are listed left then right, as in `strut_anchors`, so that one index finds a drive and its
// own strut.
mounts drive_mounts(const hull& shell, bool inboard, bool twin) {
  if (inboard) {
    return twin ? mounts{shell.propulsion_rear_left, shell.propulsion_rear_right}
                : mounts{shell.propulsion_rear};
  }
  return twin ? mounts{shell.propulsion_left, shell.propulsion_right} : mounts{shell.propulsion};
}

mounts strut_anchors(const hull& shell, bool twin) {
  return twin ? mounts{shell.propulsion_rear_strut_left, shell.propulsion_rear_strut_right}
              : mounts{shell.propulsion_rear_strut};
}

/// Works in the drive's own space, so that it holds however the boat is lying.
void align_strut(const propulsion& drive, const scene_object& anchor) {
  // The top pivot goes right to the anchor; the foot takes the anchor's x and z but keeps its own
  // height. With the anchor at (0, 0.4, -0.2) and the foot at y -0.1, the foot lands on (0, -0.1,
  // -0.2), which leaves the strut upright in the drive's space.
  const scene_object& frame = drive.object();
  // Any shaft angle is taken out before measuring; `shape_drives` sets it again.
  drive.secondary_pivot->set_local_euler({});
  drive.rear_strut_pivot_top->set_position(anchor.position());
  vec3 foot = frame.inverse_transform_point(anchor.position());
  foot.y = frame.inverse_transform_point(drive.rear_strut_pivot_bottom->position()).y;
  drive.rear_strut_pivot_bottom->set_position(frame.transform_point(foot));
}

void mount(engine_model* model, scene_object& pivot) {
  if (model != nullptr) {
    model->object().attach_to(pivot);
    model->update_scale();
  }
}

// An outboard has the engine on itself. With any other drive the engine stays on the cabin's
// mount.
bool carries_engine(const propulsion* drive) {
  return drive != nullptr && drive->propulsion_type == propulsion_type::outboard;
}

}  // namespace

boat::drive_pair boat::fitted_drives() const {
  return {{{propulsion_A, propeller_A}, {propulsion_B, propeller_B}}};
}

// Reads `data`, not the boat's profile, so that a preview can pass a trial one. A twin drive wins
// when both kinds are present. With no drive model the pair is empty and no propeller is loaded
// either, as there would be nothing to carry it.
boat::drive_pair boat::place_drives(const part_group_map& slots, const boat_profile& data) {
  const bool twin = data.get_machine_part(machine_part_type::propulsion_twin) != nullptr;
  const auto type = twin ? machine_part_type::propulsion_twin : machine_part_type::propulsion;
  const machine_part_data* model = data.get_machine_part(type);
  if (model == nullptr || model->machine_part == nullptr) {
    return {};
  }
  // Read from the shared model, because the mounts depend on the type and must be known before an
  // instance is made.
  const bool inboard = static_cast<const propulsion*>(model->machine_part)->propulsion_type ==
                       propulsion_type::inboard;

  machine_part_group& units = *slots.at(type);
  machine_part_group& screws = *slots.at(machine_part_type::propeller);
  // Replaces the slot's mounts, whereas the propellers' mounts are appended below, one for each
  // drive that has a pivot.
  units.transform_list = drive_mounts(*hull, inboard, twin);
  units.load(model);

  drive_pair placed;
  for (std::size_t i = 0; i < units.go_list.size(); ++i) {
    propulsion& drive = *(placed.at(i).drive = units.instance<propulsion>(i));
    if (drive.propeller_pivot != nullptr) {
      screws.transform_list.push_back(drive.propeller_pivot);
    }
    if (inboard) {
      align_strut(drive, *strut_anchors(*hull, twin).at(i));
    }
  }
  screws.load(data.get_machine_part(machine_part_type::propeller));
  for (std::size_t i = 0; i < placed.size(); ++i) {
    // A single drive leaves the second screw null, and `connect_drives` counts propellers by that.
    placed[i].screw = screws.instance<propeller>(i);
  }
  return placed;
}

// Used for fitting, previewing, reverting and, with an empty pair, unloading. Each call sets the
// engines and the thrust anew from the pair alone, so a caller need not undo the previous drives
// first.
void boat::connect_drives(const drive_pair& drives) {
  const auto& [first, second] = drives;
  if (carries_engine(first.drive)) {
    mount(engine_A, *first.drive->engine_pivot);
  } else if (engine_root != nullptr) {
    mount(engine_A, *engine_root);
  }

  // The second engine is fetched afresh each time. Twin outboards carry one each, while twin
  // inboards share `engine_A`.
  free_secondary_engine();
  // Having `engine_A` stands for a known engine configuration; for an unknown one `get_engine`
  // would return null.
  if (carries_engine(second.drive) && engine_A != nullptr) {
    engine_B = get_engine();
    mount(engine_B, *second.drive->engine_pivot);
    engine_B->load(profile->engine_profile(), false);
  }

  engine::Engine& thrust = controller->engines.front();
  // The count doesn't go below 1, even with no propeller; the transform list and
  // `update_propellers` tell that there is none.
  thrust.prop_count = second.screw != nullptr ? 2 : 1;
  thrust.propellerTransform.clear();
  for (const drive_unit& unit : drives) {
    if (unit.screw != nullptr) {
      thrust.propellerTransform.push_back(unit.drive->propeller_pivot);
    }
  }
  engine_controller->update_propellers = first.screw != nullptr;
}

void boat::free_secondary_engine() {
  if (engine_B != nullptr) {
    std::exchange(engine_B, nullptr)->release();
  }
}

void boat::shape_drives(const drive_pair& drives) {
  // Taken from the boat's own profile even in a preview, so a previewed drive shows the player's
  // present tuning.
  const tuning_profile& tune = profile->engine_profile().tuning_profile();
  for (const auto& [drive, screw] : drives) {
    if (screw != nullptr) {
      // The weights go by position, and rake fills both the second and the third.
      screw->blade->morph_weights = {tune.prop_diameter, tune.prop_rake, tune.prop_rake,
                                     tune.prop_pitch};
    }
    if (drive != nullptr && drive->secondary_pivot != nullptr) {
      drive->secondary_pivot->set_local_euler({-tune.prop_shaft_angle, 0, 0});
    }
  }
}

void boat::load_tuning() {
  // Works on the drives that `load_profile` has stored, so it must come after they are placed.
  shape_drives(fitted_drives());

  tuning_profile& tune = profile->engine_profile().tuning_profile();
  // A setup without gears gets the one-speed default; the rest of the player's tuning stands, and
  // the ratings below are worked out with the gear in place.
  if (tune.config_transmission.empty()) {
    tune.config_transmission = tuning_profile{}.config_transmission;
    tune.load_transmission_config(*profile);
  }

  // Works out the drag and mass that the body takes on the next two lines.
  profile->load_stats();
  rb->angular_drag = profile->calculated_angular_drag;
  rb->mass = profile->calculated_mass;

  // Asks the profile and not the models on show, so a preview leaves the depth alone. An inboard's
  // thrust sinks with its shaft angle: 10 degrees give -0.085, the same as the fixed depth of the
  // other drives, and 4 give -0.034.
  const bool inboard =
      profile->equipped("propulsion_inboard") || profile->equipped("propulsion_inboard_twin");
  controller->engines.front().thrustPosition.y =
      inboard ? -inboard_thrust_depth_per_degree * tune.prop_shaft_angle : -thrust_depth;
}

}  // namespace kelvara
